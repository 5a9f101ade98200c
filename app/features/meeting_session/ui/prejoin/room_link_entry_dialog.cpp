/*
 * Lets the user type a meeting number or link and has `m_bloc` check it. Connect and Enter both
 * lead to check(), which adds an event. Progress and failure come back as state and are drawn by
 * render(), while a found room or a need to sign in comes back as an effect and is re-emitted as a
 * signal. The dialog opens nothing itself.
 */
#include "features/meeting_session/ui/prejoin/room_link_entry_dialog.h"

#include "base/values/overloaded.h"
#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/text_fields.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace effect = models::room_link_entry_effect;

RoomLinkEntryDialog::RoomLinkEntryDialog(std::shared_ptr<RoomLinkEntryBloc> bloc, QString mainUrl,
                                         QWidget *parent)
    : QWidget(parent)
    , m_bloc(std::move(bloc))
    , m_mainUrl(std::move(mainUrl))
    , m_field(new ui::AppTextField({}, this))
    , m_connect(localizeText(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                                    ui::PriorityButtonStyle::primary, this),
                             &ui::PriorityButton::setLabel, &MeetingSessionTexts::connect))
{
    setObjectName(u"roomLinkEntryDialog"_s);
    m_field->setObjectName(u"roomLinkField"_s);
    m_connect->setObjectName(u"roomLinkConnect"_s);
    m_connect->setButtonWidth(-1);
    auto *title = localizeText(
        new ui::KitLabel(
            {}, [](const QWidget *w) { return ui::brandTextStylesOf(w).brandMedium28; },
            [](const QWidget *w) { return ui::appColorsOf(w).textPrimary; }, this),
        &ui::KitLabel::setText, &MeetingSessionTexts::roomLinkEntryTitle);
    title->setAlignment(Qt::AlignCenter);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addWidget(title);
    column->addSpacing(24);
    column->addWidget(m_field);
    column->addSpacing(32);
    column->addWidget(m_connect);

    m_connect->setOnTap([this] { check(); });
    // Enter on an empty field does nothing; the button checks even an empty text.
    connect(m_field, &ui::AppTextField::submitted, this, [this](const QString &text) {
        // Trimming is only for this test: three spaces count as empty, but check() sends the
        // field's text as typed.
        if (!text.trimmed().isEmpty())
            check();
    });
    m_bloc->watch(this, [this](const models::RoomLinkEntryState &state) { render(state); });
    // Answers arrive as effects, apart from the state, so drawing the same state again on a
    // language change doesn't emit a signal a second time.
    m_bloc->effects(this, [this](const models::RoomLinkEntryEffect &answer) {
        std::visit(
            overloaded{[this](const effect::RoomExist &room) { Q_EMIT roomFound(room); },
                       [this](const effect::NeedAuthorize &room) { Q_EMIT signInNeeded(room); }},
            answer);
    });
    // The error text is translated inside render(), so a shown error needs a redraw to follow the
    // language.
    onLanguageChange(this, [this] { render(m_bloc->state()); });
}

void RoomLinkEntryDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // After the frame it opens in has placed its own first focus.
    QMetaObject::invokeMethod(
        this, [this] { m_field->input()->setFocus(Qt::PopupFocusReason); }, Qt::QueuedConnection);
}

void RoomLinkEntryDialog::check()
{
    m_bloc->add(models::room_link_entry_event::CheckRoomExisting{m_mainUrl, m_field->text()});
}

void RoomLinkEntryDialog::render(const models::RoomLinkEntryState &state)
{
    // Error and progress both derive from one status: while loading there is no failure, so an old
    // error is cleared as the button turns busy.
    const Failure *failure = failureIn(state.joinRoomStatus);
    m_field->setErrorText(failure ? std::optional(messageFor(*failure, localizedTextsOf(this)))
                                  : std::nullopt);
    m_connect->setBusyState(isLoading(state.joinRoomStatus));
}

} // namespace kelvara::room
