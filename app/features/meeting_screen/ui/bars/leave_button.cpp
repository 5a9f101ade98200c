/*
 * Asks, where needed, and then leaves or ends the meeting for the room last given to showView(). A
 * tap goes through tap(), then choose() and answer() if cards come up, and ends in act(), which
 * runs one of the two actions with the room's id. The choice and confirm cards each have a guarded
 * slot, and a filled slot is what counts as open. Apart from that, the button follows its window's
 * width and redraws itself as label or icon through applyForm().
 */
#include "features/meeting_screen/ui/bars/leave_button.h"

#include "core/texts/texts_table.h"
#include "features/meeting_screen/domain/meeting_screen_texts.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QEvent>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

constexpr int kButtonSide = 52;
constexpr auto kCompactIcon = "assets/new_icons/others/ic_phone_down.svg";

} // namespace

LeaveButton::LeaveButton(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_button(new ui::PriorityButton({}, ui::PriorityButtonSize::large,
                                      ui::PriorityButtonStyle::danger, this))
{
    setObjectName(u"leaveButton"_s);
    m_button->setObjectName(u"leave"_s);
    m_button->setOnTap([this] { tap(); });
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    onLanguageChange(this, [this] { applyForm(); });
}

LeaveButton::~LeaveButton()
{
    // The cards lie in the window: they go with the button.
    delete m_choice.data();
    // Both slots may be null here: the guarded pointers clear themselves when a surface dies
    // first, and deleting null does nothing.
    delete m_confirm.data();
}

// Read at the next tap or answer; a card already open keeps the wording it was built with.
void LeaveButton::showView(const LeaveButtonView &view)
{
    m_view = view;
}

// The window is looked up on show, as the button may have been placed in another one since it was
// made.
void LeaveButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    followWindowWidth();
}

bool LeaveButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        followWindowWidth();
    return QWidget::eventFilter(watched, event);
}

void LeaveButton::followWindowWidth()
{
    // The resize filter moves with the button: it is taken off the old window, if that still
    // lives, before the new one gets it.
    if (m_window != window()) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    // Strictly below: 899 gives the icon, 900 the label.
    const bool compact = m_window->width() < kCompactBelowWidth;
    // Only a crossing of the limit rebuilds the form, so a resize from 1200 to 1000 changes
    // nothing.
    if (std::exchange(m_compact, compact) != compact)
        applyForm();
}

void LeaveButton::applyForm()
{
    if (m_compact) {
        m_button->setLabel({});
        m_button->setIconAsset(QString::fromLatin1(kCompactIcon));
        m_button->setPaddingOverride(QMargins(16, 16, 16, 16));
        m_button->setFixedSize(kButtonSide, kButtonSide);
    } else {
        m_button->setIconAsset(std::nullopt);
        m_button->setLabel(textsOf<MeetingScreenTexts>(this).leave);
        m_button->setPaddingOverride(QMargins(48, 16, 48, 16));
        // The compact form fixed both width and height at 52; without lifting those limits the
        // label would stay squeezed into the square. The height is then fixed again.
        m_button->setMinimumSize(0, 0);
        m_button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_button->setFixedHeight(kButtonSide);
    }
}

void LeaveButton::tap()
{
    // A tap with a card up only closes it. This works because the surface does not take a press on
    // this button as one outside.
    if (m_choice || m_confirm) {
        closePopups();
        return;
    }
    // The choice comes before the setting: someone who may end for all sees it even with
    // confirmOnLeave on, and is asked after choosing.
    if (m_view.mayEndForAll)
        open(m_choice, new LeaveChoicePopup(
                           m_view.broadcast, [this](LeaveChoice c) { choose(c); }, this));
    else if (m_view.confirmOnLeave)
        openConfirm(LeaveChoice::leave);
    else
        act(LeaveChoice::leave);
}

void LeaveButton::choose(LeaveChoice choice)
{
    // Ending asks each time, leaving only with the setting; otherwise the choice is carried out at
    // once.
    if (choice == LeaveChoice::finishForAll || m_view.confirmOnLeave) {
        openConfirm(choice);
        return;
    }
    closePopups();
    act(choice);
}

void LeaveButton::openConfirm(LeaveChoice choice)
{
    // The confirm card replaces the choice card, so the two slots are not filled together.
    close(m_choice);
    open(m_confirm,
         new LeaveConfirmPopup(
             choice, m_view.broadcast, [this, choice](bool yes) { answer(choice, yes); }, this));
}

void LeaveButton::answer(LeaveChoice choice, bool yes)
{
    if (!yes) {
        close(m_confirm);
        return;
    }
    closePopups();
    act(choice);
}

void LeaveButton::open(QPointer<ui::PopupSurface> &slot, QWidget *card)
{
    slot = leaveCardAbove(*m_button, card);
    connect(slot, &ui::PopupSurface::dismissRequested, this, [this] { closePopups(); });
    // The confirm card names its "No" button as focus proxy; the choice card names none and so
    // skips this.
    if (card->focusProxy())
        slot->enterWhenLive(card->focusProxy());
    slot->open();
}

void LeaveButton::close(QPointer<ui::PopupSurface> &slot)
{
    if (slot)
        slot->close();
    // Emptied at once, whatever the surface still does while closing, so the next tap opens a new
    // card.
    slot.clear();
}

void LeaveButton::closePopups()
{
    close(m_choice);
    close(m_confirm);
}

// Last in every path: leaving may take the page, and this button, away.
void LeaveButton::act(LeaveChoice choice)
{
    // Copies: they outlive this button if the action takes it away.
    const auto action =
        choice == LeaveChoice::leave ? m_actions.leaveMeeting : m_actions.endMeetingForAll;
    const QString roomId = m_view.roomId;
    // An unset action is skipped, as calling an empty std::function throws.
    if (action)
        action(roomId);
}

} // namespace kelvara::room
