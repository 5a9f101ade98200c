/*
 * Assembles the desktop meeting page, with a top bar, the stage with its side panels and a bottom
 * bar in one column, and keeps it in step with the meeting and the settings. State comes in
 * through watches that redraw either the stage or the bars and panels. User actions go back as
 * events to the meeting or as calls to the service callbacks. Failures of moderation and session
 * room requests arrive as effects and are shown as notices.
 */
#include "features/meeting_screen/ui/meeting_room_page.h"

#include "core/texts/localization_scope.h"
#include "features/meeting_screen/ui/bars/bar_slot.h"
#include "features/meeting_screen/ui/bars/leave_button.h"
#include "features/meeting_screen/ui/bars/room_appbar_desktop.h"
#include "features/meeting_screen/ui/bars/room_bottom_controls_desktop_widget.h"
#include "features/meeting_screen/ui/panels/meeting_manage_area.h"
#include "features/meeting_screen/ui/panels/meeting_manage_panel.h"
#include "features/meeting_screen/ui/panels/notifications_panel.h"
#include "features/meeting_screen/ui/panels/side_panel_column.h"
#include "features/meeting_screen/ui/panels/side_panel_host.h"
#include "features/meeting_screen/ui/panels/support_chat_panel.h"
#include "features/meeting_screen/ui/stage/meeting_body_switcher.h"
#include "features/meeting_screen/ui/stage/meeting_stage_area.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/ui/in_meeting_notice_stack.h"
#include "features/participants/ui/breakout/session_rooms_banner.h"
#include "features/participants/ui/breakout/session_rooms_page.h"
#include "features/participants/ui/moderation/participant_moderation_ui.h"
#include "features/participants/ui/panel/participants_panel.h"
#include "ui_kit/layout/built_when_shown.h"

#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;

// Holds a panel's place until its feature brings the panel.
QWidget *emptyPanel(const QString &name)
{
    auto *panel = new QWidget;
    panel->setObjectName(name);
    return panel;
}

} // namespace

// The meeting and the settings are required and used without a check, while moderation, sessions
// and several callbacks may be absent. The services parameter is moved from at the start, so the
// widgets read m_services, which must therefore be declared before them. Several callbacks use
// members built later in this list, such as m_manageArea, and so must not run during construction.
MeetingRoomPage::MeetingRoomPage(QString title, Services services, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_services(std::move(services))
    , m_appBar(new RoomAppbarDesktop(*m_services.meeting, *m_services.settings,
                                     {.chooseLayout =
                                          [this](core::RoomLayoutType layout) {
                                              // An unset callback makes the choice do nothing; the
                                              // same holds for the traffic and leave actions.
                                              if (m_services.changeRoomLayout)
                                                  m_services.changeRoomLayout(layout);
                                          },
                                      .toggleSaveTraffic =
                                          [this] {
                                              if (m_services.toggleSaveTraffic)
                                                  m_services.toggleSaveTraffic();
                                          }},
                                     m_title, this))
    , m_manage(new MeetingManagePanel(
          *m_services.meeting,
          {.featureFlags = m_services.featureFlags,
           .marketplaceSignIn = m_services.marketplaceSignIn,
           .openSessionRooms = [this] { m_manageArea->push(u"SessionRoomsDrawerWidget"_s); }},
          this))
    , m_stage(new MeetingBodySwitcher(
          {.setFullScreen =
               [this](std::optional<models::ParticipantTrack> track) {
                   // An empty track leaves the full screen, as Esc does in keyPressEvent.
                   m_services.meeting->add(event::SetFullScreenTrack{std::move(track)});
               },
           .tilesPerPageChanged = [this](int count) { sendCapacity(count); }},
          {.meeting = m_services.meeting, .moderation = m_services.moderation}, m_services.mainUrl,
          this))
    , m_moderation(m_services.moderation
                       ? new MeetingModeration(*m_services.meeting, *m_services.moderation, this)
                       : nullptr)
    , m_participants(new ParticipantsPanel(
          {.meeting = m_services.meeting,
           .moderation = m_services.moderation,
           .hardware = m_services.hardware,
           .settings = m_services.settings,
           .mainUrl = m_services.mainUrl,
           .makeUniqueLinks = m_services.makeUniqueLinks,
           .makeSharePanel = m_services.makeSharePanel,
           .makeRowMenu =
               ParticipantModerationUi{m_services.meeting, m_services.moderation}.rowMenuFactory(),
           .openParticipantCard =
               ParticipantModerationUi{m_services.meeting, m_services.moderation}.cardOpener(this)},
          this))
    , m_leave(new LeaveButton(
          {.leaveMeeting =
               [this](const QString &roomId) {
                   if (m_services.leaveMeeting)
                       m_services.leaveMeeting(roomId);
               },
           .endMeetingForAll = [this](const QString &roomId) { endMeetingForAll(roomId); }},
          this))
    , m_bottomBar(new RoomBottomControlsDesktopWidget(
          {.meeting = m_services.meeting,
           .hardware = m_services.hardware,
           .settings = m_services.settings,
           .toggleNotifications = m_services.toggleNotifications,
           .openSettings = m_services.openSettings,
           .openFeedback = m_services.openFeedback,
           .leave = m_leave,
           .mainUrl = m_services.mainUrl,
           .featureFlags = m_services.featureFlags,
           .chatUnreadText = m_services.chatUnreadText},
          this))
    , m_area(new MeetingStageArea(
          m_stage,
          m_services.sessions ? new SessionRoomsBanner(*m_services.meeting, *m_services.sessions)
                              : new QWidget,
          this))
    , m_topSlot(new BarSlot(m_appBar, 16, this))
    , m_bottomSlot(new BarSlot(m_bottomBar, 0, this))
    , m_manageArea(new MeetingManageArea(m_manage))
{
    setObjectName(u"roomPage"_s);
    // Within the manage area this page is one level of a stack, so its Back pops to the page below
    // instead of closing the drawer.
    if (m_services.sessions)
        m_manageArea->setSessionRoomsPage(
            new SessionRoomsPage(*m_services.meeting, *m_services.sessions,
                                 {.back = [this] { m_manageArea->pop(); },
                                  .push = [this](QWidget *page) { m_manageArea->pushPage(page); },
                                  .pop = [this] { m_manageArea->pop(); }}));
    // Closing goes through the meeting's state and not by hiding a widget, so the state and the
    // visible panel do not drift apart.
    const auto close = [this] { m_services.meeting->add(event::OpenDrawer{std::nullopt, 0}); };
    SidePanelHost *panels = m_area->sidePanels()->host();
    panels->setPanel(models::OpenDrawer::participants, m_participants);
    // A panel is registered even when its factory is unset, so the drawer value still has a widget
    // to show.
    panels->setPanel(models::OpenDrawer::roomChat, m_services.makeChatPanel
                                                       ? m_services.makeChatPanel(close)
                                                       : emptyPanel(u"chatPanel"_s));
    // The support panel exists with or without a body, so it can be closed either way.
    auto *support = new SupportChatPanel(close);
    if (m_services.makeSupportChatBody)
        support->setBody(m_services.makeSupportChatBody());
    panels->setPanel(models::OpenDrawer::supportChat, support);
    panels->setPanel(models::OpenDrawer::meetingManage, m_manageArea);
    panels->setPanel(models::OpenDrawer::sessionRooms, makeSessionRoomsDrawer(close));

    // Given as a function, so the notice stack is looked up when the area asks and not while the
    // page is being built.
    m_area->keepBannerClearOf([this] { return InMeetingNoticeStack::of(this).column(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_topSlot);
    // The stretch of 1 gives the stage the height the two bars leave over.
    column->addWidget(m_area, 1);
    column->addWidget(m_bottomSlot);

    // Subscribed to only when the service exists, as the pointer may be null.
    if (m_services.moderation)
        m_services.moderation->effects(
            this, [this](const models::ModeratorEffect &effect) { showModerationEffect(effect); });
    if (m_services.sessions)
        m_services.sessions->effects(this, [this](const models::RoomSessionsEffect &effect) {
            // An alternative added to this variant needs a branch of its own here, because
            // std::get throws for anything but RequestFailed.
            showFailure(std::get<models::room_sessions_effect::RequestFailed>(effect).failure);
        });
    // Settings feed both halves: the layout type shapes the stage, and the leave confirmation is
    // passed on by renderBars.
    m_services.settings->watch(this, [this](const core::AppConfigState &) {
        renderStage();
        renderBars();
    });
    // The stage follows the tiles; the bars and panels do not, as speakers re-sort the tiles.
    m_services.meeting->watch(
        this,
        [](const models::RoomNewState &state) {
            return std::tuple{state.tiles, state.view.fullScreenTrack, state.rooms};
        },
        [this](const auto &) { renderStage(); });
    // The view part includes the full screen track, so entering or leaving the full screen runs
    // both this watch and the one above.
    m_services.meeting->watch(
        this,
        [](const models::RoomNewState &state) {
            return std::tuple{state.rooms, state.requests.moveBetweenRooms, state.view};
        },
        [this](const auto &) { render(m_services.meeting->state()); });
}

// The session rooms page as a side panel of its own, with a page stack for the pages it opens,
// built when first opened; its Back closes the panel.
QWidget *MeetingRoomPage::makeSessionRoomsDrawer(const std::function<void()> &close)
{
    // The placeholder carries the same object name as the real drawer, so a lookup by name finds a
    // widget in both cases.
    if (!m_services.sessions)
        return emptyPanel(u"sessionRoomsPanel"_s);
    // The close function is captured by copy: the parameter is a reference to a temporary made for
    // the call, and the builder runs long after that is gone.
    auto *drawer = new ui::BuiltWhenShown([this, close] {
        auto *page = new SessionRoomsPage(
            *m_services.meeting, *m_services.sessions,
            {.back = close,
             .push = [this](QWidget *pushed) { m_sessionRoomsDrawer->pushPage(pushed); },
             .pop = [this] { m_sessionRoomsDrawer->pop(); }});
        // The page is built before the stack that holds it. Its push and pop callbacks read this
        // member when they run, so they must not be called from the page's constructor.
        m_sessionRoomsDrawer = new MeetingManageArea(page);
        return m_sessionRoomsDrawer;
    });
    drawer->setObjectName(u"sessionRoomsPanel"_s);
    return drawer;
}

void MeetingRoomPage::addBottomBarControl(QWidget *control)
{
    m_bottomBar->addControl(control);
}

void MeetingRoomPage::setPollsSection(QWidget *section)
{
    m_manage->setPollsSection(section);
}

void MeetingRoomPage::pushManagePage(QWidget *page)
{
    // Goes to the manage drawer's stack; the session rooms drawer has a separate one that this
    // does not touch.
    m_manageArea->pushPage(page);
}

void MeetingRoomPage::popManagePage()
{
    m_manageArea->pop();
}

// Redraws the panels and the bars but not the stage, which has its own watch. The page size is
// sent again if the state disagrees with what the stage last reported: with 9 remembered and 4 in
// the state, 9 goes out once more. A remembered value of 0 is not sent.
void MeetingRoomPage::render(const models::RoomNewState &state)
{
    m_area->showState(state);
    renderBars();
    // Last: the holder may answer at once with a new state.
    if (m_capacity > 0 && m_capacity != state.view.visibleParticipantOnPageCount)
        sendCapacity(m_capacity);
}

void MeetingRoomPage::renderStage()
{
    // Reads both states afresh instead of taking them as arguments, so the meeting watch and the
    // settings watch can call it alike.
    m_stage->showView(
        stageViewOf(m_services.meeting->state(), m_services.settings->state().roomLayoutType));
}

void MeetingRoomPage::renderBars()
{
    const models::RoomNewState &state = m_services.meeting->state();
    // Both bars follow one flag, so they appear and disappear together.
    m_topSlot->setBarShown(state.view.isControlsVisible);
    m_bottomSlot->setBarShown(state.view.isControlsVisible);
    // Ending for everyone is offered when there is a moderation service and the local participant
    // is a moderator; either one alone is not enough.
    m_leave->showView({.roomId = mainRoomIdOf(state),
                       .confirmOnLeave = m_services.settings->state().confirmWhenLeavingRoom,
                       .mayEndForAll = m_moderation && isModerator(localParticipantMetaOf(state)),
                       .broadcast = currentRoomMeta(state).broadcastEnabled});
}

// The holder learns how many tiles a page of the gallery holds.
// Esc closes what floats over the stage, the notifications first, then leaves the full screen.
void MeetingRoomPage::keyPressEvent(QKeyEvent *event)
{
    // Esc together with a modifier is left to the default handling, like any other key.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Searched among direct children at each press, because the page holds no pointer to the panel
    // and it may not exist.
    auto *notifications = findChild<NotificationsPanel *>(QString(), Qt::FindDirectChildrenOnly);
    // One press undoes one thing: with the notifications open over a full screen track, the first
    // Esc hides the panel and the second leaves the full screen. With neither, the key goes on to
    // the base class.
    if (notifications && notifications->isVisible())
        notifications->hide();
    else if (m_services.meeting->state().view.fullScreenTrack)
        m_services.meeting->add(event::SetFullScreenTrack{std::nullopt});
    else
        QWidget::keyPressEvent(event);
}

void MeetingRoomPage::sendCapacity(int capacity)
{
    // Remembered before the comparison, so render() can send it again should the state's count
    // change later. The check below ends the exchange: once the state holds the same number, no
    // further event is sent.
    m_capacity = capacity;
    if (capacity != m_services.meeting->state().view.visibleParticipantOnPageCount)
        m_services.meeting->add(event::SetVisibleParticipantCount{capacity});
}

// The meeting ends for everyone, also from inside a sub-room; its end takes the user on.
void MeetingRoomPage::endMeetingForAll(const QString &roomId)
{
    // Notices are cleared before the request is made, so one raised by a failed request is not
    // wiped by this call.
    if (m_services.dismissNotices)
        m_services.dismissNotices();
    // Null when the page was made without a moderation service; renderBars does not offer the
    // action then.
    if (m_moderation)
        m_moderation->add(models::moderator_event::CloseRoom{roomId});
}

// The meeting goes on: the user is told why a moderation call did not go through.
void MeetingRoomPage::showModerationEffect(const models::ModeratorEffect &effect)
{
    // A ban's answer is told by the card that asked for it.
    std::optional<Failure> failure;
    // Just the two failure kinds fill the optional; any other effect leaves it empty and shows
    // nothing.
    if (const auto *closing = std::get_if<models::moderator_effect::CloseRoomFailed>(&effect))
        failure = closing->failure;
    else if (const auto *failed = std::get_if<models::moderator_effect::RequestFailed>(&effect))
        failure = failed->failure;
    if (failure)
        showFailure(*failure);
}

void MeetingRoomPage::showFailure(const Failure &failure)
{
    // Shared by moderation and session room failures. The text is made in the page's language at
    // the moment of showing, and the offset lifts the notice from the bottom.
    InMeetingNotice notice;
    notice.kind = core::NotificationKind::critical;
    notice.title = failureMessage(failure, languageOf(this));
    notice.bottomOffset = kRaisedNoticeOffset;
    InMeetingNoticeStack::of(this).show(notice);
}

void MeetingRoomPage::setShareScreen(std::function<void()> open)
{
    // Passes the action to the bottom bar and keeps no copy here.
    m_bottomBar->setShareScreen(std::move(open));
}

} // namespace kelvara::room
