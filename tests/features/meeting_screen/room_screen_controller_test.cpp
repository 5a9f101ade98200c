// The room screen controller over an in-process media room: the meeting's end, auto-exit, the
// recording reminder, the bars, reconnection and the moderator's data messages.
#include "features/meeting_screen/room_screen_fixture.h"

#include "features/meeting_screen/ui/meeting_prompt_dialogs.h"
#include "ui_kit/controls/buttons/priority_button.h"
#include "ui_kit/dialogs/exit_question.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::testing {
namespace {

namespace media = platform::media;
using media::DisconnectReason;
using models::RoomNewState;

// These texts go in as participant metadata when someone joins. The moderator is the one with both
// permissions; the guest flag and the plain peer give the contrasting cases, and a peer has no say
// over others' devices.
const QString kModerator = uR"({"displayName": "Mo", "permissions":
    ["ROOM_PERMISSION_MODIFY_PERMISSIONS", "ROOM_PERMISSION_MODERATE_ROOM"]})"_s;
const QString kGuest = uR"({"displayName": "Gina", "guest": true})"_s;
const QString kPeer = uR"({"displayName": "Pat"})"_s;

// Two ways lead into the controller here: the helpers change the scripted meeting directly and
// take effect at once, while calls on the media hub travel through the in-process room and need
// settle() or a wait before the result is checked.
class RoomScreenControllerTest : public RoomScreenFixture {
protected:
    // Delivers the event to the meeting without touching the media room. The flag tells whether a
    // session room or the main room was disconnected, and the controller treats the two
    // differently.
    void disconnect(DisconnectReason reason, bool subRoom = false)
    {
        meeting->deliver(media::RoomDisconnected{reason, std::nullopt}, subRoom);
    }
    // Replaces the whole remote list with default entries. The auto-exit and the reminder depend
    // on whether anyone is left, not on who it is.
    void setRemoteCount(int count)
    {
        meeting->change([count](RoomNewState &s) {
            s.lists.remoteParticipantList = QList<models::ParticipantMeta>(count);
        });
    }
    void setRecording(bool recording)
    {
        meeting->change([recording](RoomNewState &s) { s.rooms.roomMeta.recording = recording; });
    }
    // A dismissed dialog can remain a child of the page for a while, so hidden ones are passed
    // over. Gives null when no such question is open.
    room::MeetingPromptDialog *openQuestion(const char *name) const
    {
        for (auto *question : page->findChildren<room::MeetingPromptDialog *>())
            if (question->objectName() == QLatin1String(name) && question->isVisible())
                return question;
        return nullptr;
    }
    int questionsNamed(const char *name) const
    {
        int count = 0;
        for (auto *question : page->findChildren<room::MeetingPromptDialog *>())
            count += question->objectName() == QLatin1String(name) && question->isVisible();
        return count;
    }
};

TEST_F(RoomScreenControllerTest, TheMeetingsEndShowsItsNoticeAndLeavesOnce)
{
    struct Case {
        DisconnectReason reason;
        models::RoomType roomType;
        QStringList notices;
    };
    const Case cases[] = {
        {DisconnectReason::ParticipantRemoved,
         models::RoomType::allOnScreen,
         {u"You were excluded"_s}},
        {DisconnectReason::RoomDeleted, models::RoomType::allOnScreen, {u"Meeting ended"_s}},
        {DisconnectReason::RoomDeleted, models::RoomType::webinar, {u"Webinar ended"_s}},
        {DisconnectReason::ReconnectAttemptsExceeded,
         models::RoomType::allOnScreen,
         {u"You left the meeting"_s}},
        {DisconnectReason::ServerShutdown, models::RoomType::allOnScreen, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(media::disconnectReasonName(c.reason).toStdString());
        // Each case needs a meeting that has not ended yet, so the fixture is taken down and set
        // up again inside the loop. The framework's own SetUp pairs with the first TearDown here,
        // and its final TearDown with the last SetUp. The routes are cleared by hand so that each
        // case starts from an empty list.
        TearDown();
        meeting = std::make_unique<ScriptedMeeting>();
        routes.clear();
        SetUp();
        startAs(u"ann"_s, kPeer);
        // The room type has to be known before the end arrives, because the notice says "Webinar
        // ended" or "Meeting ended" according to it.
        meeting->change([&](RoomNewState &s) { s.rooms.roomMeta.roomType = c.roomType; });
        disconnect(c.reason);
        // A second end must change nothing. Being removed has a notice of its own, so a repeated
        // reaction would show up as an extra title or a second route.
        disconnect(DisconnectReason::ParticipantRemoved);
        EXPECT_EQ(noticeTitles(), c.notices);
        // The route is the same for every reason, also for a server shutdown, which gives no
        // notice.
        EXPECT_EQ(routes, QStringList{u"feedback:daily"_s});
    }
}

TEST_F(RoomScreenControllerTest, HiddenFeedbackLeavesForTheMeetingsList)
{
    setSettings([](core::AppConfigState &s) { s.hideFeedbackPage = true; });
    startAs(u"ann"_s, kPeer);
    disconnect(DisconnectReason::RoomDeleted);
    EXPECT_EQ(routes, QStringList{u"meeting"_s});
}

TEST_F(RoomScreenControllerTest, ASubRoomsEndLeavesTheLaterKickItsEffect)
{
    startAs(u"ann"_s, kPeer);
    // The end of a session room neither leaves the page nor uses up the single exit, so the
    // removal from the main room that follows still has its full effect.
    disconnect(DisconnectReason::RoomDeleted, true);
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_TRUE(noticeTitles().isEmpty());
    disconnect(DisconnectReason::ParticipantRemoved);
    EXPECT_EQ(noticeTitles(), QStringList{u"You were excluded"_s});
    EXPECT_EQ(routes, QStringList{u"feedback:daily"_s});
}

TEST_F(RoomScreenControllerTest, AKickAtTheMediaServerEndsTheMeeting)
{
    startAs(u"ann"_s, kPeer);
    // Unlike disconnect(), this removes the user at the in-process media server, so the end comes
    // back through the real event path and has to be waited for.
    media.hub.removeParticipant(QString::fromLatin1(kRoom), u"ann"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !routes.isEmpty(); }, 3000));
    EXPECT_EQ(noticeTitles(), QStringList{u"You were excluded"_s});
    EXPECT_EQ(routes, QStringList{u"feedback:daily"_s});
}

TEST_F(RoomScreenControllerTest, AGuestRemovedFromASignedInOnlyMeetingGoesHomeSilently)
{
    startAs(u"gina"_s, kGuest);
    // The privacy must be in the state before the removal. Together with the guest flag it turns
    // the usual notice and feedback page into a silent way home, and the removal is counted once
    // in guestRemovals.
    meeting->change(
        [](RoomNewState &s) { s.rooms.roomMeta.roomPrivacy = models::RoomPrivacy::zqAuth; });
    disconnect(DisconnectReason::ParticipantRemoved);
    EXPECT_TRUE(noticeTitles().isEmpty());
    EXPECT_EQ(routes, QStringList{u"meeting"_s});
    EXPECT_EQ(guestRemovals, 1);
}

TEST_F(RoomScreenControllerTest, AloneForTenSecondsLeavesTheMeeting)
{
    setSettings([](core::AppConfigState &s) { s.leaveRoomWhenEveryoneLeft = true; });
    startAs(u"ann"_s, kPeer);
    // Somebody comes and goes, and the ten seconds are counted from that departure: nothing has
    // happened at 9999 ms, and one millisecond more leaves the meeting and writes a single log
    // entry.
    setRemoteCount(1);
    setRemoteCount(0);
    clock.advance(9999ms);
    EXPECT_TRUE(routes.isEmpty());
    clock.advance(1ms);
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_EQ(log.entries().front().eventType, protocol::LogEventType::autoExitRoom);
    EXPECT_EQ(log.entries().front().type, protocol::LogType::info);
    EXPECT_EQ(routes, QStringList{u"feedback:daily"_s});
}

TEST_F(RoomScreenControllerTest, NoAutoExitWhenSomeoneIsBackOrTheUserModerates)
{
    setSettings([](core::AppConfigState &s) { s.leaveRoomWhenEveryoneLeft = true; });
    startAs(u"ann"_s, kPeer);
    setRemoteCount(1);
    setRemoteCount(0);
    clock.advance(8s);
    // The return comes at 8 s, two seconds before the exit. If it did not cancel the wait, the
    // exit would fall within the next 20 s.
    setRemoteCount(1);
    clock.advance(20s);
    EXPECT_TRUE(routes.isEmpty());

    // The user now has both moderator permissions, so being alone again for twice the waiting time
    // leads to neither a route nor a log entry.
    meeting->change([](RoomNewState &s) {
        s.rooms.localParticipantMeta.permissions = {
            models::ParticipantPermissions::modifyPermissions,
            models::ParticipantPermissions::moderateRoom};
    });
    setRemoteCount(0);
    clock.advance(20s);
    EXPECT_TRUE(routes.isEmpty());
    EXPECT_TRUE(log.entries().isEmpty());
}

TEST_F(RoomScreenControllerTest, AModeratorAloneWhileRecordingIsRemindedUntilTheRecordingEnds)
{
    startAs(u"mo"_s, kModerator);
    setRecording(true);
    setRemoteCount(1);
    setRemoteCount(0);
    ASSERT_EQ(questionsNamed("recordingEndsDialog"), 1) << "at once";
    // Saying no closes the question but keeps the reminder going: it is silent for 599 s and asks
    // again at 600 s.
    QTest::mouseClick(openQuestion("recordingEndsDialog")->noButton(), Qt::LeftButton);
    EXPECT_EQ(questionsNamed("recordingEndsDialog"), 0);
    clock.advance(599s);
    EXPECT_EQ(questionsNamed("recordingEndsDialog"), 0);
    clock.advance(1s);
    ASSERT_EQ(questionsNamed("recordingEndsDialog"), 1) << "again after 600 s";
    // Saying yes only sends the request. The scripted meeting records it and leaves the recording
    // flag on, so the reminder returns after another 600 s.
    QTest::mouseClick(openQuestion("recordingEndsDialog")->yesButton(), Qt::LeftButton);
    EXPECT_EQ(meeting->sent, QStringList{u"MeetingRoomEvent.stopRecording()"_s});

    clock.advance(600s);
    ASSERT_EQ(questionsNamed("recordingEndsDialog"), 1);
    // The flag going off is what ends it all: the open question closes and the reminder stops. Two
    // further periods, 1200 s, bring no question and no second request.
    setRecording(false);
    EXPECT_EQ(questionsNamed("recordingEndsDialog"), 0) << "nothing left to finish";
    EXPECT_FALSE(controller->isReminderRunning());
    EXPECT_EQ(noticeTitles(), QStringList{u"Call recording"_s});
    clock.advance(1200s);
    EXPECT_EQ(questionsNamed("recordingEndsDialog"), 0);
    EXPECT_EQ(meeting->sent.size(), 1);
}

TEST_F(RoomScreenControllerTest, TheBarsHideAfterAQuietPointerUnlessADialogIsOpen)
{
    setSettings([](core::AppConfigState &s) { s.autoHideRoomBottomBar = true; });
    startAs(u"ann"_s, kPeer);
    // A pointer move starts the quiet time afresh. The bars hold at 4999 ms and hide at 5000 ms.
    QTest::mouseMove(page.get(), {100, 100});
    clock.advance(4999ms);
    EXPECT_TRUE(meeting->state().view.isControlsVisible);
    clock.advance(1ms);
    EXPECT_FALSE(meeting->state().view.isControlsVisible);

    QTest::mouseMove(page.get(), {200, 120});
    EXPECT_TRUE(meeting->state().view.isControlsVisible) << "a hover shows them";

    // This dialog is a window of its own. While it is open the bars stay for 30 s, six times the
    // quiet period; after it is rejected they hide again within 5 s.
    auto *dialog = new room::TurnOnDeviceRequestDialog(page.get(), media::TrackSource::Microphone,
                                                       [](bool) {});
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    clock.advance(30s);
    EXPECT_TRUE(meeting->state().view.isControlsVisible);
    dialog->reject();
    clock.advance(5s);
    EXPECT_FALSE(meeting->state().view.isControlsVisible);

    // The kit's questions lie inside the window rather than in windows of their own.
    QTest::mouseMove(page.get(), {210, 130});
    auto *question = new ui::ExitQuestion(page.get(), [](bool) {});
    question->show();
    clock.advance(30s);
    EXPECT_TRUE(meeting->state().view.isControlsVisible) << "the leave question is open";
    // The question is destroyed rather than answered, and its disappearance alone must let the
    // bars hide again.
    delete question;
    clock.advance(5s);
    EXPECT_FALSE(meeting->state().view.isControlsVisible);
}

TEST_F(RoomScreenControllerTest, TheBarsStayWhenAutoHideIsOff)
{
    // No setting is changed, so this runs on the default, with auto-hide off. A minute is twelve
    // quiet periods, and the bars neither hide nor cause an event to the meeting.
    startAs(u"ann"_s, kPeer);
    clock.advance(60s);
    EXPECT_TRUE(meeting->state().view.isControlsVisible);
    EXPECT_TRUE(meeting->sent.isEmpty());
}

TEST_F(RoomScreenControllerTest, ADroppedLinkShowsReconnectingThenRestored)
{
    startAs(u"ann"_s, kPeer);
    // The hub drops the link and the room recovers without help, so the test waits for the last
    // notice and then looks back at the first one.
    media.hub.dropConnection(QString::fromLatin1(kRoom), u"ann"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return noticeTitles().contains(u"Connection restored!"_s); }, 3000));
    const auto shown = controller->notices().shown();
    EXPECT_EQ(shown.front().description, u"Trying to reconnect..."_s);
    EXPECT_EQ(shown.front().bottomOffset, 132);
    EXPECT_EQ(shown.back().title, u"Connection restored!"_s);
    // A lost link that comes back is not an end of the meeting, so the user stays on the page.
    EXPECT_TRUE(routes.isEmpty());

    // Delivered by hand, because the numbers of an attempt are then known: 2 and 5 appear in the
    // text as they are.
    meeting->deliver(media::ReconnectAttemptStarted{2, 5});
    EXPECT_EQ(controller->notices().shown().back().description, u"Connection attempt 2 of 5"_s);
}

TEST_F(RoomScreenControllerTest, OnlyTheServerOrAModeratorTurnsTheUsersDevicesOff)
{
    startAs(u"ann"_s, kPeer);
    // The returned objects keep Mo and Pat in the room, so they are held until the end of the
    // test. The sender "stranger" has not joined, which makes it a sender the room does not know.
    auto mo = media.join(QString::fromLatin1(kRoom), u"mo"_s, kModerator);
    auto pat = media.join(QString::fromLatin1(kRoom), u"pat"_s, kPeer);
    settle();
    const QString roomName = QString::fromLatin1(kRoom);
    // The first three rows come from the server or a moderator and name a source that has a
    // notice. The rest must be ignored: a plain peer, an unknown sender, screen audio, an unknown
    // source name and bytes that are not valid UTF-8.
    struct Case {
        const char *sender; // empty: the server
        QByteArray payload;
        QStringList notices;
    };
    const Case cases[] = {
        {"", "camera", {u"Camera is disabled"_s}},
        {"mo", "microphone", {u"Microphone is disabled"_s}},
        {"mo", "screenShareVideo", {u"Screen sharing is disabled"_s}},
        {"pat", "camera", {}},
        {"stranger", "camera", {}},
        {"", "screenShareAudio", {}},
        {"", "webcam", {}},
        {"", "\xff\xfe", {}},
    };
    qsizetype before = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.sender) + " " + c.payload.toStdString());
        if (*c.sender)
            media.hub.sendDataAs(roomName, QString::fromLatin1(c.sender), c.payload,
                                 u"trackMuted"_s);
        else
            media.hub.sendServerData(roomName, c.payload, u"trackMuted"_s);
        settle();
        // Notices pile up over the cases, so only those after the previous total are compared. A
        // case that should do nothing then gives an empty list.
        const QStringList titles = noticeTitles().mid(before);
        before = noticeTitles().size();
        EXPECT_EQ(titles, c.notices);
    }
}

TEST_F(RoomScreenControllerTest, TurningTheMicrophoneOnAtTheOrganizersRequest)
{
    // The microphone is put in place before the user joins, so that there is a device to turn on
    // at the end.
    media.engine.setDevices({{u"mic"_s, u"Microphone"_s, u"audioinput"_s, {}}});
    startAs(u"ann"_s, kPeer);
    const QString roomName = QString::fromLatin1(kRoom);
    // A request for someone else, one with a null id and one that is not JSON must all pass
    // without a question. Only the user's own id opens it.
    media.hub.sendServerData(roomName, R"({"participantId": "bob"})", u"requestTurnOnDevice"_s);
    media.hub.sendServerData(roomName, R"({"participantId": null})", u"requestTurnOnDevice"_s);
    media.hub.sendServerData(roomName, "not json", u"requestTurnOnDevice"_s);
    settle();
    EXPECT_EQ(questionsNamed("turnOnDeviceDialog"), 0);

    media.hub.sendServerData(roomName, R"({"participantId": "ann"})", u"requestTurnOnDevice"_s);
    settle();
    auto *question = openQuestion("turnOnDeviceDialog");
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->yesButton(), Qt::LeftButton);
    // Saying yes starts the microphone asynchronously, so the published state is awaited and not
    // read at once.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return room->localParticipant()->isSourceEnabled(media::TrackSource::Microphone); },
        5000));
}

TEST_F(RoomScreenControllerTest, ARaisedHandIsAnnouncedOnceAndNotWhenNotificationsAreOff)
{
    startAs(u"ann"_s, kPeer);
    auto pat = media.join(QString::fromLatin1(kRoom), u"pat"_s, kPeer);
    settle();
    const QString roomName = QString::fromLatin1(kRoom);
    const auto raise = [&](const char *meta) {
        media.hub.setParticipantMetadata(roomName, u"pat"_s, QString::fromLatin1(meta));
        settle();
    };
    // Counts by alert type, since Pat's joining may add an alert of another kind to the same list.
    const auto raisedHands = [&] {
        return std::ranges::count_if(alerts->state().alerts, [](const models::AlertEntity &a) {
            return a.alertType == models::AlertType::raiseHand;
        });
    };
    raise(R"({"displayName": "Pat", "handRaisedTS": 100})");
    // The metadata changes but the time of the raised hand stays 100, so it is still the same
    // raise and no second alert appears.
    raise(R"({"displayName": "Pat S.", "handRaisedTS": 100})");
    EXPECT_EQ(raisedHands(), 1);
    // Lowering the hand adds nothing. The next raise has a new time, 200, and counts as the second
    // one.
    raise(R"({"displayName": "Pat"})");
    raise(R"({"displayName": "Pat", "handRaisedTS": 200})");
    EXPECT_EQ(raisedHands(), 2);

    setSettings([](core::AppConfigState &s) { s.notificationsEnabled = false; });
    raise(R"({"displayName": "Pat", "handRaisedTS": 300})");
    EXPECT_EQ(raisedHands(), 2);
}

TEST_F(RoomScreenControllerTest, TheScreenStaysAwakeWhileTheControllerLives)
{
    startAs(u"ann"_s, kPeer);
    EXPECT_TRUE(wakeLock->isHeld());
    // Deleting the controller is what releases the lock, and the count of one shows that it was
    // taken once and held, not taken again along the way.
    delete controller;
    EXPECT_FALSE(wakeLock->isHeld());
    EXPECT_EQ(wakeLock->acquired, 1);
}

TEST_F(RoomScreenControllerTest, SessionOnlySettingsFallBackToTheStoredOnesAroundTheMeeting)
{
    core::AppConfigState leftOver = settings->state();
    leftOver.isSaveTraffic = true;
    // Leaves behind an unsaved change, as if from an earlier session. Joining must drop it and
    // return to the stored settings.
    settings->change(leftOver, /*persist=*/false);
    startAs(u"ann"_s, kPeer);
    EXPECT_FALSE(settings->state().isSaveTraffic) << "the meeting opens on the stored settings";

    // The toggle changes the settings in memory and leaves the stored copy alone.
    controller->toggleSaveTraffic();
    EXPECT_TRUE(settings->state().isSaveTraffic);
    EXPECT_FALSE(storedSettings().isSaveTraffic);

    delete controller;
    // Runs what the controller's deletion has posted to the event loop, so that the stored
    // settings are back before they are checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(settings->state().isSaveTraffic) << "gone with the meeting";
    settings->toggleNotifications(); // the next saved change writes the whole state
    const core::AppConfigState stored = storedSettings();
    // Had the session's traffic saving lingered in memory, this whole-state write would have
    // stored it. Only the notification change may be found there.
    EXPECT_FALSE(stored.isSaveTraffic);
    EXPECT_FALSE(stored.notificationsEnabled);
}

TEST_F(RoomScreenControllerTest, StateChangesAndEffectsOfTheMeetingAreAnnounced)
{
    startAs(u"ann"_s, kPeer);
    using Change = models::PermissionChangedNotification;
    using models::room_effect::PermissionChanged;
    // Four permission changes lead to three notices and two privacy changes to one, so a change
    // without news for the user stays silent. Together with the broadcast that makes five titles,
    // in the order of the events.
    meeting->effect(PermissionChanged{Change{true, false, true, true, false}});
    meeting->effect(PermissionChanged{Change{false, false, true, false, false}});
    meeting->effect(PermissionChanged{Change{true, true, false, false, false}});
    meeting->effect(PermissionChanged{Change{true}});
    meeting->effect(models::room_effect::NotifyRoomPrivacyChange{models::RoomPrivacy::zqAuth});
    meeting->effect(models::room_effect::NotifyRoomPrivacyChange{models::RoomPrivacy::free});
    meeting->change([](RoomNewState &s) { s.rooms.roomMeta.broadcasting = true; });
    EXPECT_EQ(noticeTitles(),
              (QStringList{u"You are allowed to use the microphone"_s,
                           u"You have been banned from using the camera"_s,
                           u"You have become a moderator"_s, u"Meeting type changed"_s,
                           u"The broadcast has started"_s}));
    // Index 1 is the camera ban, which is shown as critical.
    EXPECT_EQ(controller->notices().shown().at(1).kind, core::NotificationKind::critical);

    // The call to a session room goes to the banners and not to the notices, with an offset of its
    // own.
    meeting->effect(models::room_effect::NotifyModeratorCallToSessionRoom{});
    ASSERT_EQ(banners->state().notifications.size(), 1);
    EXPECT_EQ(banners->state().notifications.front().title,
              u"You're called to one of the session rooms"_s);
    EXPECT_EQ(banners->state().notifications.front().offset, (core::NoticeOffset{0, 196}));
}

TEST_F(RoomScreenControllerTest, JoinsAndLeavesBecomeAlertsWhileNotificationsAreOn)
{
    startAs(u"ann"_s, kPeer);
    const QString roomName = QString::fromLatin1(kRoom);
    auto pat = media.join(roomName, u"pat"_s, kPeer);
    auto wes = media.join(roomName, u"wes"_s, uR"({"displayName": "Wes", "waiting": true})"_s);
    settle();
    // Dropping Pat's object leaves the room. The settle() before it makes sure that the joins were
    // seen first.
    pat.reset();
    settle();
    setSettings([](core::AppConfigState &s) { s.notificationsEnabled = false; });
    // This peer's metadata also says "Pat", so an alert made despite the switched-off
    // notifications would appear as a fourth entry in the list.
    auto late = media.join(roomName, u"late"_s, kPeer);
    settle();

    QList<std::pair<models::AlertType, QString>> seen;
    for (const auto &alert : alerts->state().alerts)
        seen.append({alert.alertType, alert.displayedName});
    using models::AlertType;
    // The newest alert comes first, so the list reads backwards: Pat leaves, Wes enters the
    // waiting room, Pat joins.
    EXPECT_EQ(seen, (QList<std::pair<AlertType, QString>>{{AlertType::leave, u"Pat"_s},
                                                          {AlertType::joinWaitingRoom, u"Wes"_s},
                                                          {AlertType::join, u"Pat"_s}}));
}

TEST_F(RoomScreenControllerTest, TheScreenBroadcastCallsTurnTheShareOnAndOff)
{
    // Gives the engine a screen to capture before the share is asked for.
    media.engine.setCaptureSources({{u"screen:0"_s, u"Screen"_s, {}, {}}});
    startAs(u"ann"_s, kPeer);
    const auto sharing = [&] {
        return room->localParticipant()->isSourceEnabled(media::TrackSource::ScreenShareVideo);
    };
    // Closing when nothing is shared and a call with an unknown name must both leave the share
    // off.
    controller->handleScreenBroadcastCall(u"closeReplayKitFromNative"_s);
    controller->handleScreenBroadcastCall(u"somethingElse"_s);
    settle();
    EXPECT_FALSE(sharing());
    controller->handleScreenBroadcastCall(u"hasSampleBroadcast"_s);
    // The share starts and stops asynchronously, so both directions are awaited, up to three
    // seconds each.
    ASSERT_TRUE(QTest::qWaitFor(sharing, 3000));
    controller->handleScreenBroadcastCall(u"closeReplayKitFromNative"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !sharing(); }, 3000));
}

} // namespace
} // namespace kelvara::testing
