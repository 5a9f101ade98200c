/*
 * Builds a centred column with an error glyph, the failure's message and a Back button. The view
 * keeps the failure itself rather than its message, so the text can be produced again whenever the
 * language changes.
 */
#include "features/meeting_session/ui/prejoin/room_error_view.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/ui/prejoin/centred_column.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {

// The label and the button start with empty texts. The button's label is bound through
// localizeText(), while the message has to be computed from the failure and so gets its own
// language handler.
RoomErrorView::RoomErrorView(Failure failure, std::function<void()> back, QWidget *parent)
    : QWidget(parent)
    , m_failure(std::move(failure))
    , m_glyph(new ui::SvgIcon(ui::KelvaraIcons::error.asset(), {}, kGlyphSize))
    , m_text(new ui::KitLabel(
          {}, [](const QWidget *w) { return ui::appTextStylesOf(w).regular16; },
          [](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; }))
    , m_back(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                    ui::PriorityButtonStyle::primary))
{
    setObjectName(u"roomErrorView"_s);
    auto *content = centredColumn(this);
    m_glyph->setObjectName(u"errorGlyph"_s);
    // The tint is given as a function of the widget, so the colour is looked up from its theme and
    // not fixed here.
    m_glyph->setTintFrom([](const QWidget *w) { return ui::appColorsOf(w).errorRed; });
    content->addWidget(m_glyph, 0, Qt::AlignHCenter);
    content->addSpacing(8);
    m_text->setObjectName(u"errorText"_s);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    content->addWidget(m_text);
    content->addSpacing(24);
    m_back->setObjectName(u"back"_s);
    m_back->setOnTap(std::move(back));
    localizeText(m_back, &ui::PriorityButton::setLabel, &MeetingSessionTexts::back);
    content->addWidget(m_back, 0, Qt::AlignHCenter);
    // The only place that writes the message; text() returns what was last set here.
    onLanguageChange(this,
                     [this] { m_text->setText(failureMessage(m_failure, languageOf(this))); });
}

QString RoomErrorView::text() const
{
    return m_text->text();
}

} // namespace kelvara::room
