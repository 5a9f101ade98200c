/*
 * Shows the current guests as cards and asks whether to go on with the privacy change. A watch on
 * the meeting feeds showGuests, which rebuilds the cards and sizes the list and then the dialog,
 * so the list follows guests who come and go while the question is open. Accepting sends the
 * privacy change to the meeting holder, and rejecting sends nothing. confirmRemovingGuests wraps
 * all this in a function that can be kept and called later.
 */
#include "features/meeting_screen/ui/confirm_remove_guests_dialog.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "features/meeting_session/domain/moderation/participant_role_label.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/controls/icons.h"
#include "ui_kit/controls/kit_label.h"
#include "ui_kit/controls/lists/person_controls.h"
#include "ui_kit/controls/slim_scroll_bar.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

// The style and colour are given as pointers to members and looked up on the label's own widget
// when the getters run, so no colour value is stored here. For example,
// &ui::AppUiColors::textPrimary reads textPrimary from whatever colours apply to that widget then.
ui::KitLabel *textLabel(const QString &text, ui::TextStyle ui::AppTextStyles::*style,
                        QColor ui::AppUiColors::*colour, QWidget *parent)
{
    return new ui::KitLabel(
        text, [style](const QWidget *w) { return ui::appTextStylesOf(w).*style; },
        [colour](const QWidget *w) { return ui::appUiColorsOf(w).*colour; }, parent);
}

// One guest's avatar, name and role on a rounded ground. The values are read once in the
// constructor, so a changed guest needs a new card, which showGuests makes.
class GuestCard final : public QWidget {
public:
    GuestCard(const models::ParticipantMeta &guest, const QString &role)
    {
        setObjectName(u"guestCard"_s);
        auto *avatar = new ui::UserAvatar(guest.displayName, 20, false, this);
        avatar->setImageUrl(guest.avatarUrl);
        auto *name = textLabel(guest.displayName, &ui::AppTextStyles::medium16,
                               &ui::AppUiColors::textPrimary, this);
        name->setObjectName(u"guestName"_s);
        name->setMaxLines(1);
        auto *roleLabel =
            textLabel(role, &ui::AppTextStyles::regular14, &ui::AppUiColors::textSecondary, this);
        roleLabel->setObjectName(u"guestRole"_s);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(2);
        lines->addWidget(name);
        lines->addWidget(roleLabel);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 12, 12, 12);
        row->setSpacing(12);
        row->addWidget(avatar);
        row->addLayout(lines, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::appUiColorsOf(this).fillSecondary);
        painter.drawRoundedRect(rect(), 8, 8);
    }
};

} // namespace

// The guest layout starts without a parent and is handed to guestColumn below; the buttons belong
// to the dialog from the start.
ConfirmRemoveGuestsDialog::ConfirmRemoveGuestsDialog(MeetingRoomHolder &meeting,
                                                     models::RoomPrivacy privacy, QWidget *parent)
    : QDialog(parent)
    , m_meeting(meeting)
    , m_privacy(privacy)
    , m_guests(new QVBoxLayout)
    , m_continue(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                        ui::PriorityButtonStyle::primary, this))
    , m_cancel(new ui::PriorityButton({}, ui::PriorityButtonSize::medium,
                                      ui::PriorityButtonStyle::secondary, this))
{
    setObjectName(u"confirmRemoveGuestsDialog"_s);
    // The dialog deletes itself when closed, so whoever opens it must not keep a plain pointer to
    // it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    setFixedWidth(kMaxSize.width());
    // The width is fixed but the height is only capped, which lets showGuests shrink the dialog
    // for a short list.
    setMaximumHeight(kMaxSize.height());
    const MeetingScreenTexts &texts = textsOf<MeetingScreenTexts>(this);
    auto *title = textLabel(texts.removeGuestsTitle, &ui::AppTextStyles::medium20,
                            &ui::AppUiColors::textPrimary, this);
    title->setObjectName(u"confirmRemoveGuestsTitle"_s);
    auto *close = new ui::SvgIconButton(u"assets/new_icons/size24/ic_xmark.svg"_s, 22, {}, this);
    close->setObjectName(u"close"_s);
    close->setTintFrom([](const QWidget *w) { return ui::appUiColorsOf(w).textPrimary; });
    close->setOnTap([this] { reject(); });
    auto *message = textLabel(texts.removeGuestsMessage, &ui::AppTextStyles::regular16,
                              &ui::AppUiColors::textSecondary, this);
    message->setObjectName(u"confirmRemoveGuestsText"_s);
    m_continue->setObjectName(u"continue"_s);
    m_continue->setLabel(texts.continueRemoving);
    m_continue->setOnTap([this] { accept(); });
    m_cancel->setObjectName(u"cancel"_s);
    m_cancel->setLabel(texts.cancel);
    m_cancel->setOnTap([this] { reject(); });

    // Has no parent until setWidget hands it to the scroll area, which then owns it and the cards
    // inside.
    auto *guests = new QWidget;
    auto *guestColumn = new QVBoxLayout(guests);
    guestColumn->setContentsMargins(0, 0, 0, 0);
    m_guests->setSpacing(8);
    guestColumn->addLayout(m_guests);
    // Takes up spare height below the cards, so they stay at the top at their own height.
    guestColumn->addStretch();
    auto *scroll = m_scroll = new QScrollArea(this);
    scroll->setObjectName(u"guestList"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With the inner widget resizable the cards follow the viewport's width, so there is nothing
    // to scroll sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBar(new ui::SlimScrollBar(scroll));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(guests);
    guests->setAutoFillBackground(false); // after setWidget, which turns it on

    auto *header = new QHBoxLayout;
    header->addWidget(title, 1);
    header->addWidget(close, 0, Qt::AlignTop);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_continue, 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addLayout(header);
    column->addWidget(message);
    column->addWidget(scroll, 1);
    column->addLayout(buttons);

    // Set up after the layouts, because showGuests uses m_scroll and the dialog's layout.
    m_meeting.watch(
        this,
        [](const models::RoomNewState &state) {
            return std::tuple{state.lists.guestParticipantsList, currentRoomMeta(state).roomType};
        },
        [this](const auto &) { showGuests(m_meeting.state()); });
    // Tied to the accepted signal, so Cancel, the cross and Esc, which all reject, never send the
    // event. The holder is kept by reference and must outlive the dialog.
    connect(this, &QDialog::accepted, this, [this] {
        m_meeting.add(models::RoomPrivacyChangeEvent{true, m_privacy, false});
    });
}

void ConfirmRemoveGuestsDialog::showGuests(const models::RoomNewState &state)
{
    // Skips the rebuild while the list is the same, which also keeps the existing cards in place.
    // An empty first list equals the empty m_shown, so nothing is built for it. If the guests all
    // leave later, the cards go but the dialog stays open.
    if (state.lists.guestParticipantsList == m_shown)
        return;
    m_shown = state.lists.guestParticipantsList;
    // takeAt hands over the item, and deleting an item does not delete its widget, so both are
    // deleted. This happens at once, so old cards do not count in the height measured below.
    while (QLayoutItem *item = m_guests->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const models::RoomType roomType = currentRoomMeta(state).roomType;
    for (const models::ParticipantWithMeta &guest : std::as_const(m_shown)) {
        auto *card =
            new GuestCard(guest.participantMeta,
                          participantRoleLabel(guest.participantMeta, roomType, languageOf(this)));
        m_guests->addWidget(card);
        card->show(); // measured below, so not on the layout's next turn
    }
    // The list takes what it needs; past the dialog's height it scrolls.
    m_scroll->setFixedHeight(std::min(m_scroll->widget()->sizeHint().height(), kMaxListHeight));
    // Must follow the line above, since the layout's total includes the list's fixed height. A
    // total of 700 is cut to 612.
    resize(width(), std::min(kMaxSize.height(), layout()->totalHeightForWidth(width())));
}

// Paints the rounded ground under the children, with the colour read at each paint, so none is
// cached.
void ConfirmRemoveGuestsDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui::appUiColorsOf(this).backgroundRaised);
    painter.drawRoundedRect(rect(), 16, 16);
}

// The page is held by a QPointer and checked at each call, so a call after the page is gone does
// nothing. The meeting is a plain pointer and must outlive the returned function.
std::function<void(models::RoomPrivacy)> confirmRemovingGuests(QWidget *page,
                                                               MeetingRoomHolder &meeting)
{
    return [page = QPointer<QWidget>(page), meeting = &meeting](models::RoomPrivacy privacy) {
        // open() returns at once instead of waiting for the answer, which arrives as the event
        // sent on acceptance.
        if (page)
            (new ConfirmRemoveGuestsDialog(*meeting, privacy, page))->open();
    };
}

} // namespace kelvara::room
