#include "features/room/ui/meeting_stage_page.h"

#include "base/state/detach.h"
#include "core/texts/localization_scope.h"
#include "features/room/domain/meeting_state_accessors.h"
#include "features/room/ui/meeting_body_switcher.h"
#include "features/room/ui/meeting_manage_panel.h"
#include "features/room/ui/meeting_participants_panel.h"
#include "features/room/ui/meeting_sub_room_strip.h"
#include "features/room/ui/room_appbar_desktop.h"
#include "features/room/ui/room_bottom_controls_desktop_widget.h"
#include "platform/media/media_room.h"
#include "ui_kit/controls/kit_buttons.h"
#include "ui_kit/controls/priority_button.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

namespace event = models::meeting_room_event;

// Holds the room until its disconnect is over, whatever happens to the page.
QCoro::Task<> disconnectRoom(std::shared_ptr<platform::media::MediaRoom> room)
{
    co_await room->disconnect();
}

} // namespace

MeetingStagePage::MeetingStagePage(QString title, Services services, QWidget *parent)
    : QWidget(parent)
    , m_title(std::move(title))
    , m_services(std::move(services))
    , m_appBar(new RoomAppbarDesktop(*m_services.meeting, *m_services.settings,
                                     {.chooseLayout =
                                          [this](core::RoomLayoutType layout) {
                                              if (m_services.changeRoomLayout)
                                                  m_services.changeRoomLayout(layout);
                                          },
                                      .toggleSaveTraffic =
                                          [this] {
                                              if (m_services.toggleSaveTraffic)
                                                  m_services.toggleSaveTraffic();
                                          }},
                                     m_title, this))
    , m_appBarGap(new QWidget(this))
    , m_manage(new MeetingManagePanel(*m_services.meeting, this))
    , m_stage(new MeetingBodySwitcher(
          {.setFullScreen =
               [this](std::optional<models::ParticipantTrack> track) {
                   m_services.meeting->add(event::SetFullScreenTrack{std::move(track)});
               },
           .tilesPerPageChanged = [this](int count) { sendCapacity(count); }},
          m_services.mainUrl, this))
    , m_moderation(m_services.moderation
                       ? new MeetingModeration(*m_services.meeting, *m_services.moderation, this)
                       : nullptr)
    , m_closeRoom(
          new ui::KitButton(ui::KitButtonKind::secondary, {}, ui::KitButtonScale::small, m_appBar))
    , m_participants(new MeetingParticipantsPanel(
          {.search =
               [this](const QString &text) {
                   m_services.meeting->add(event::SearchParticipants{text});
               },
           .selectFilter =
               [this](models::ParticipantFilter filter) {
                   m_services.meeting->add(event::SelectParticipantFilter{filter});
               },
           .acceptWaiting =
               [this](const QString &identity) {
                   m_services.meeting->add(event::AcceptJoinRequest{identity});
               },
           .rejectWaiting =
               [this](const QString &identity) {
                   m_services.meeting->add(event::RejectJoinRequest{identity});
               },
           .acceptAllWaiting = [this] { m_services.meeting->add(event::AcceptAllJoinRequests{}); },
           .moderate = m_moderation ? std::function([this](models::ModeratorEvent e) {
               m_moderation->add(std::move(e));
           })
                                    : nullptr},
          this))
    , m_subRooms(new MeetingSubRoomStrip(
          {.accept = [this] { m_services.meeting->add(event::AcceptSubRoomInvite{}); },
           .reject = [this] { m_services.meeting->add(event::RejectSubRoomInvite{}); },
           .returnToMainRoom = [this] { m_services.meeting->add(event::MoveToCommonRoom{}); },
           .callModerator = [this] { m_services.meeting->add(event::CallModerator{}); }},
          this))
    , m_bottomBar(new RoomBottomControlsDesktopWidget(
          {.meeting = m_services.meeting,
           .hardware = m_services.hardware,
           .settings = m_services.settings,
           .toggleNotifications = m_services.toggleNotifications,
           .leave = [this] { leave(); },
           .mainUrl = m_services.mainUrl},
          this))
{
    setObjectName(u"roomPage"_s);
    m_appBarGap->setFixedHeight(16);
    m_appBar->addControl(m_closeRoom);
    m_closeRoom->setObjectName(u"closeRoom"_s);
    localizeText(m_closeRoom, &ui::KitButton::setLabel, u"Завершить для всех"_s,
                 u"End for everyone"_s);
    m_closeRoom->setOnTap([this] { closeRoom(); });

    auto *body = new QHBoxLayout;
    body->setContentsMargins(16, 0, 16, 12);
    body->setSpacing(12);
    body->addWidget(m_stage, 1);
    body->addWidget(m_participants);
    body->addWidget(m_manage);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(m_appBarGap);
    column->addLayout(body, 1);
    column->addWidget(m_subRooms, 0, Qt::AlignHCenter);
    column->addWidget(m_bottomBar);

    m_services.settings->watch(this, [this](const core::AppConfigState &) { renderStage(); });
    m_services.meeting->watch(this, [this](const models::RoomNewState &state) { render(state); });
}

void MeetingStagePage::addAppBarControl(QWidget *control)
{
    m_appBar->addControl(control);
}

void MeetingStagePage::addBottomBarControl(QWidget *control)
{
    m_bottomBar->addControl(control);
}

void MeetingStagePage::render(const models::RoomNewState &state)
{
    m_closeRoom->setVisible(m_moderation && isModerator(localParticipantMetaOf(state)));
    renderStage();
    // A closed drawer follows nothing: it is drawn from the state it opens with.
    const bool panelOpen = state.openDrawer == models::OpenDrawer::participants;
    m_participants->setVisible(panelOpen);
    if (panelOpen)
        m_participants->showState(state);
    const bool manageOpen = state.openDrawer == models::OpenDrawer::meetingManage;
    m_manage->setVisible(manageOpen);
    if (manageOpen)
        m_manage->showState(state);
    m_subRooms->showState(state);
    renderBars();
    // Last: the holder may answer at once with a new state.
    if (m_capacity > 0 && m_capacity != state.visibleParticipantOnPageCount)
        sendCapacity(m_capacity);
}

void MeetingStagePage::renderStage()
{
    m_stage->showView(
        stageViewOf(m_services.meeting->state(), m_services.settings->state().roomLayoutType));
}

void MeetingStagePage::renderBars()
{
    const models::RoomNewState &state = m_services.meeting->state();
    const bool controls = state.isControlsVisible;
    m_appBar->setVisible(controls);
    m_appBarGap->setVisible(!controls);
    m_bottomBar->setVisible(controls);
}

// The holder learns how many tiles a page of the gallery holds.
void MeetingStagePage::sendCapacity(int capacity)
{
    m_capacity = capacity;
    if (capacity != m_services.meeting->state().visibleParticipantOnPageCount)
        m_services.meeting->add(event::SetVisibleParticipantCount{capacity});
}

// The meeting ends for everyone, also from inside a sub-room; its end takes the user on.
void MeetingStagePage::closeRoom()
{
    m_moderation->add(
        models::moderator_event::CloseRoom{currentRoomIdText(m_services.meeting->state())});
}

// Leaving ends the room; the meeting's end takes the user on.
void MeetingStagePage::leave()
{
    const auto room = m_services.meeting->state().stateRoom.shared();
    if (m_left || !room)
        return;
    m_left = true;
    detach(disconnectRoom(room), u"Meeting page: leaving"_s);
}

void MeetingStagePage::setShareScreen(std::function<void()> open)
{
    m_bottomBar->setShareScreen(std::move(open));
}

} // namespace kelvara::room
