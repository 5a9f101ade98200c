/*
 * Stands up the room screen over a media room and records what the screen does. SetUp makes the
 * settings and an empty window. startAs or startIn then hands a joined room to the scripted holder
 * and starts the controller, and showMeetingPage adds the page for tests that need it. Events sent
 * to the holder land in its sent list, and some also change its state; the controller's navigation
 * calls land in routes and guestRemovals. Settings are written through a serial worker, so reading
 * them back or tearing down waits for that worker first.
 */
#include "features/meeting_screen/room_screen_fixture.h"

#include "features/meeting_screen/ui/confirm_remove_guests_dialog.h"
#include "ui_kit/pages/backgrounds.h"

#include <QCoreApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

namespace event = models::meeting_room_event;
using models::MeetingView;
using models::RoomNewState;

ScriptedMeeting::ScriptedMeeting()
    : StateHolder(RoomNewState{})
{
    on<event::SetControlsVisible>([this](const event::SetControlsVisible &e) {
        sent.append(toText(e));
        publish(
            copyWithIn(state(), &RoomNewState::view, &MeetingView::isControlsVisible, e.visible));
    });
    on<event::StopRecording>([this](const event::StopRecording &e) { sent.append(toText(e)); });
    // The meeting page's view events change the state as the holder's do.
    on<event::SetFullScreenTrack>([this](const event::SetFullScreenTrack &e) {
        sent.append(toText(e));
        publish(copyWithIn(state(), &RoomNewState::view, &MeetingView::fullScreenTrack, e.track));
    });
    on<event::OpenDrawer>([this](const event::OpenDrawer &e) {
        sent.append(toText(e));
        // Asking for the drawer that is already open closes it: participants while participants is
        // open gives nullopt, while roomChat in the same state gives roomChat. A request for
        // nullopt ends in nullopt either way.
        const auto open = state().view.openDrawer == e.drawer ? std::nullopt : e.drawer;
        publish(copyWithIn(state(), &RoomNewState::view, &MeetingView::openDrawer, open));
    });
    on<event::SetVisibleParticipantCount>([this](const event::SetVisibleParticipantCount &e) {
        sent.append(toText(e));
        publish(copyWithIn(state(), &RoomNewState::view,
                           &MeetingView::visibleParticipantOnPageCount, e.count));
    });
    // These events are only logged and leave the state as it was. A test that needs their outcome
    // writes it with change().
    record<event::ToggleCamera, event::SelectAudioInput, event::SendReaction,
           event::ToggleRaiseHand, event::AcceptSubRoomInvite, event::RejectSubRoomInvite,
           event::MoveToCommonRoom, event::MoveToSubRoom, event::CallModerator,
           event::SearchParticipants, event::SelectParticipantFilter, event::StartRecording,
           models::RoomPrivacyChangeEvent, event::MuteAll, event::SetUsersCanShareAudio,
           event::SetUsersCanShareVideo, event::SetUsersCanShareScreen, event::SetWaitingRoom,
           event::AcceptJoinRequest, event::RejectJoinRequest, event::AcceptAllJoinRequests>();
}

void ScriptedMeeting::follow(const std::shared_ptr<platform::media::MediaRoom> &room, bool subRoom)
{
    // The handle is in the state before the session starts to follow the room, so whoever reacts
    // to the session finds the room there.
    change([&](RoomNewState &s) {
        (subRoom ? s.rooms.subRoom : s.rooms.room) = models::MeetingRoomHandle(room);
    });
    if (subRoom)
        session.followSubRoom(room);
    else
        session.followMainRoom(room);
}

void ScriptedMeeting::deliver(const platform::media::RoomEvent &roomEvent, bool subRoom)
{
    // With no room followed on that side there is nobody to emit for, and the event is dropped.
    if (auto *room = session.roomOf(subRoom))
        Q_EMIT room->eventOccurred(roomEvent);
}

void RoomScreenFixture::SetUp()
{
    auto built = QCoro::waitFor(core::PersistedStateStorage::build(m_worker, m_dir.path()));
    ASSERT_TRUE(built.has_value());
    settings = std::make_unique<core::AppConfigCubit>(*built, core::AppConfigState{});
    page = std::make_unique<QWidget>();
    page->resize(1000, 700);
}

void RoomScreenFixture::TearDown()
{
    // The page goes before the holder because its widgets and the controller are given plain
    // pointers to it.
    page.reset();
    meeting.reset();
    room.reset();
    // An empty task on the serial worker finishes after the writes queued before it, so none of
    // them is still running when the temporary directory is removed with the fixture.
    m_worker->run([] {}).waitForFinished();
}

room::MeetingRoomPage *RoomScreenFixture::showMeetingPage(room::MeetingRoomPage::Services services)
{
    // A widget takes one layout only, so this can be called once per window. The layouts hand the
    // background and the meeting page over to the window, which deletes them; the returned pointer
    // owns nothing.
    auto *layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *background = new ui::AppBackground;
    layout->addWidget(background);
    auto *inside = new QVBoxLayout(background);
    inside->setContentsMargins(0, 0, 0, 0);
    auto *shown = new room::MeetingRoomPage(u"Daily"_s, std::move(services));
    inside->addWidget(shown);
    return shown;
}

void RoomScreenFixture::startAs(const QString &identity, const QString &participantMeta)
{
    startIn(media.join(QString::fromLatin1(kRoom), identity, participantMeta), participantMeta);
}

void RoomScreenFixture::startIn(std::shared_ptr<platform::media::MediaRoom> joined,
                                const QString &participantMeta)
{
    room = std::move(joined);
    meeting->follow(room);
    meeting->change([&](RoomNewState &s) {
        // Empty metadata is read as an empty JSON object, and text that does not parse falls back
        // to a default model, so a test may leave the argument out.
        s.rooms.localParticipantMeta = models::toParticipantMeta(
            readJsonText<models::ParticipantMetaModel>(
                participantMeta.isEmpty() ? QByteArray("{}") : participantMeta.toUtf8())
                .value_or(models::ParticipantMetaModel{}));
    });
    alerts->followSession(meeting->session,
                          [this] { return settings->state().notificationsEnabled; });
    room::RoomScreenController::Services services{
        meeting.get(), &meeting->session, settings.get(), banners.get(), &log, wakeLock};
    room::RoomScreenController::Navigation navigation;
    navigation.openFeedback = [this](const QString &roomId) {
        routes.append(u"feedback:"_s + roomId);
    };
    navigation.openMeetings = [this] { routes.append(u"meeting"_s); };
    navigation.guestRemoved = [this] { ++guestRemovals; };
    navigation.confirmRemoveGuests = room::confirmRemovingGuests(page.get(), *meeting);
    controller =
        new room::RoomScreenController(models::MeetingRoomHandle(room), QString::fromLatin1(kRoom),
                                       page.get(), std::move(services), std::move(navigation));
    page->show();
    // A failed assertion leaves only this helper, and the controller is then constructed but not
    // started.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    controller->start();
}

void RoomScreenFixture::setSettings(const std::function<void(core::AppConfigState &)> &edit)
{
    core::AppConfigState next = settings->state();
    edit(next);
    settings->change(next);
}

core::AppConfigState RoomScreenFixture::storedSettings()
{
    m_worker->run([] {}).waitForFinished();
    auto built = QCoro::waitFor(core::PersistedStateStorage::build(m_worker, m_dir.path()));
    EXPECT_TRUE(built.has_value());
    return built ? core::AppConfigCubit(*built, core::AppConfigState{}).state()
                 : core::AppConfigState{};
}

QStringList RoomScreenFixture::noticeTitles() const
{
    QStringList titles;
    for (const auto &notice : controller->notices().shown())
        titles.append(notice.title);
    return titles;
}

void RoomScreenFixture::settle()
{
    ManualClock::settle();
    // Handling the posted events can queue further work, hence the second pass after them.
    QCoreApplication::processEvents();
    ManualClock::settle();
}

} // namespace kelvara::testing
