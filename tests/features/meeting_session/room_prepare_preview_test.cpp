// The pre-join holder before the connect: the join check against the local backend and the
// preview tracks under the room's permissions and the system's answers.
#include "features/meeting_session/room_prepare_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using namespace models::room_prepare_event;
using models::ParticipantPermissions;
using platform::DeviceKind;
using platform::PermissionStatus;
using platform::media::CameraPosition;
using platform::media::TrackSource;
namespace seed = backend::seed;
namespace effect = models::room_prepare_effect;

const QList<ParticipantPermissions> kShareBoth{ParticipantPermissions::shareAudio,
                                               ParticipantPermissions::shareVideo};

class RoomPreparePreviewTest : public RoomPrepareFixture {
protected:
    // A holder that knows the room already, with these permissions, and keeps its effects.
    std::unique_ptr<room::RoomPrepareBloc> started(QList<ParticipantPermissions> permissions)
    {
        auto bloc = makeBloc();
        bloc->effects(&m_context,
                      [this](const models::RoomPrepareEffect &raised) { effects.append(raised); });
        bloc->add(Started{std::move(permissions), models::RoomType::allOnScreen, nullptr});
        return bloc;
    }
    // Waits until the holder's camera (or microphone) is settled: on with its track, or off.
    static bool settled(const room::RoomPrepareBloc &bloc)
    {
        return QTest::qWaitFor(
            [&] {
                const auto &s = bloc.state();
                return bool(s.videoTrack) == s.cameraEnabled && bool(s.audioTrack) == s.micEnabled;
            },
            kStateWaitMs);
    }

    QList<models::RoomPrepareEffect> effects;

private:
    QObject m_context;
};

TEST_F(RoomPreparePreviewTest, TheJoinCheckTakesWhatTheUserMayShareOrKeepsTheRefusal)
{
    auto bloc = makeBloc();
    checkRoom(*bloc, seed::freeRoom);
    const auto &joined = bloc->state();
    EXPECT_EQ(joined.joinRoomStatus, RequestStatus{RequestSuccess{}});
    EXPECT_EQ(joined.roomType, models::RoomType::allOnScreen);
    EXPECT_TRUE(joined.roomPermissions.contains(ParticipantPermissions::shareVideo));
    EXPECT_TRUE(joined.roomPermissions.contains(ParticipantPermissions::moderateRoom));
    ASSERT_TRUE(joined.roomEntity.has_value());
    EXPECT_EQ(joined.roomEntity->ownerId, QString::fromLatin1(seed::aliceId));
    EXPECT_TRUE(joined.roomEntity->requiredAnalyticsAgreement);

    struct Row {
        const char *room;
        bool asGuest;
        Failure failure;
    };
    const Row rows[] = {
        {"nowhere", false, RoomNotFoundFailure{}},
        {seed::bannedRoom, true, UserBannedFailure{}},
        {seed::authRoom, true, AuthorizedUsersOnlyFailure{}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.room);
        if (row.asGuest)
            signInAsGuest();
        auto refused = makeBloc();
        checkRoom(*refused, row.room);
        EXPECT_EQ(refused->state().joinRoomStatus, RequestStatus{RequestFailure{row.failure}});
        EXPECT_EQ(refused->state().failure, row.failure);
        EXPECT_FALSE(refused->state().roomEntity.has_value());
        EXPECT_FALSE(refused->state().cameraEnabled || refused->state().micEnabled);
    }
    EXPECT_EQ(engine->tracksMade(), 0);
}

TEST_F(RoomPreparePreviewTest, InitializeOpensOnlyWhatTheRoomLetsTheUserShare)
{
    auto both = started(kShareBoth);
    both->add(Initialize{true, true});
    EXPECT_TRUE(both->state().cameraEnabled && both->state().micEnabled); // shown at once
    ASSERT_TRUE(settled(*both));
    EXPECT_TRUE(both->state().videoTrack && both->state().audioTrack);
    EXPECT_EQ(engine->openTracks(), 2);
    both->add(ToggleCamera{});
    both->add(ToggleMic{});
    EXPECT_FALSE(both->state().videoTrack || both->state().audioTrack);
    EXPECT_EQ(engine->openTracks(), 0);

    auto audioOnly = started({ParticipantPermissions::shareAudio});
    audioOnly->add(Initialize{true, true});
    ASSERT_TRUE(settled(*audioOnly));
    EXPECT_FALSE(audioOnly->state().cameraEnabled);
    EXPECT_TRUE(audioOnly->state().micEnabled);
    EXPECT_EQ(engine->lastTrack(TrackSource::Camera), nullptr);

    // Without the microphone permission of the room a toggle does nothing at all.
    auto videoOnly = started({ParticipantPermissions::shareVideo});
    const auto before = videoOnly->state();
    videoOnly->add(ToggleMic{});
    // The handler has run up to its first wait; this covers a microphone it would go on to open.
    QTest::qWait(100);
    EXPECT_EQ(videoOnly->state(), before);
    EXPECT_EQ(permissions->requests(DeviceKind::Microphone), 0);
    EXPECT_TRUE(effects.isEmpty());
}

TEST_F(RoomPreparePreviewTest, ARefusedCameraAsksForSettingsOnlyAfterAToggle)
{
    permissions->setStatus(DeviceKind::Camera, PermissionStatus::Denied);
    auto bloc = started(kShareBoth);
    bloc->add(Initialize{true, false});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->state().cameraEnabled; }, kStateWaitMs));
    EXPECT_TRUE(effects.isEmpty()); // raised, it would have come with that state

    bloc->add(ToggleCamera{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !effects.isEmpty(); }, kStateWaitMs));
    ASSERT_EQ(effects.size(), 1);
    EXPECT_TRUE(std::holds_alternative<effect::ShowCameraPermissionDialog>(effects[0]));
    EXPECT_FALSE(bloc->state().cameraEnabled);
    EXPECT_EQ(engine->tracksMade(), 0);
}

TEST_F(RoomPreparePreviewTest, TurningTheCameraTwiceQuicklySwitchesItOnce)
{
    auto bloc = started(kShareBoth);
    bloc->add(ToggleCamera{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(bloc->state().videoTrack); }, kStateWaitMs));
    const auto front = bloc->state().videoTrack;

    engine->setCameraDelay(std::chrono::milliseconds(200));
    const int asked = engine->camerasAsked();
    bloc->add(TurnCamera{});
    bloc->add(TurnCamera{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().videoTrack != front; }, kStateWaitMs));
    // A second turn would have asked for its camera by now, beside the first or after it.
    EXPECT_EQ(engine->camerasAsked(), asked + 1);
    EXPECT_EQ(bloc->state().cameraPosition, CameraPosition::Back);
    EXPECT_EQ(engine->tracksMade(), 2);
    EXPECT_TRUE(front.get()->isStopped());
    EXPECT_EQ(engine->openTracks(), 1);
}

TEST_F(RoomPreparePreviewTest, AChosenCameraIsRememberedWhileOffAndTakenOverWhileOn)
{
    auto bloc = started(kShareBoth);
    bloc->add(ChangeCameraDevice{CameraPosition::Front, u"synthetic-camera-2"_s});
    // The permission answers at once: a camera the choice opened would be asked for by now.
    EXPECT_EQ(engine->camerasAsked(), 0);
    EXPECT_FALSE(bloc->state().cameraEnabled);
    EXPECT_EQ(engine->tracksMade(), 0);

    bloc->add(ToggleCamera{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(bloc->state().videoTrack); }, kStateWaitMs));
    EXPECT_EQ(bloc->state().videoTrack.get()->deviceId(), u"synthetic-camera-2"_s);

    const auto second = bloc->state().videoTrack;
    bloc->add(ChangeCameraDevice{CameraPosition::Front, u"synthetic-camera"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().videoTrack != second; }, kStateWaitMs));
    EXPECT_EQ(bloc->state().videoTrack.get()->deviceId(), u"synthetic-camera"_s);
    EXPECT_TRUE(second.get()->isStopped());
    EXPECT_EQ(engine->openTracks(), 1);

    // Asked again while on, the system says no: the camera goes off and lets its device go.
    permissions->setStatus(DeviceKind::Camera, PermissionStatus::Denied);
    bloc->add(ChangeCameraDevice{CameraPosition::Front, u"synthetic-camera-2"_s});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->state().cameraEnabled; }, kStateWaitMs));
    EXPECT_FALSE(bloc->state().videoTrack);
    EXPECT_EQ(engine->openTracks(), 0);
    EXPECT_TRUE(effects.isEmpty());
}

// The running microphone moves to the chosen one as a published track does: the same track,
// so what joins the meeting is the device chosen here. While off, the choice waits for it.
TEST_F(RoomPreparePreviewTest, AChosenMicrophoneMovesTheRunningTrackAndOpensTheNextOne)
{
    auto bloc = started(kShareBoth);
    bloc->add(ToggleMic{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(bloc->state().audioTrack); }, kStateWaitMs));
    const auto running = bloc->state().audioTrack;
    ASSERT_NE(running.get()->deviceId(), u"synthetic-microphone-2"_s);

    bloc->add(ChangeMicDevice{u"synthetic-microphone-2"_s});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return running.get()->deviceId() == u"synthetic-microphone-2"_s; }, kStateWaitMs))
        << "now " << running.get()->deviceId().toStdString();
    EXPECT_EQ(bloc->state().audioTrack, running) << "no new track";
    EXPECT_FALSE(running.get()->isStopped());
    EXPECT_EQ(engine->tracksMade(), 1);

    bloc->add(ToggleMic{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->state().audioTrack; }, kStateWaitMs));
    bloc->add(ChangeMicDevice{u"synthetic-microphone"_s});
    bloc->add(ToggleMic{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(bloc->state().audioTrack); }, kStateWaitMs));
    EXPECT_EQ(bloc->state().audioTrack.get()->deviceId(), u"synthetic-microphone"_s);
    EXPECT_EQ(engine->openTracks(), 1);
}

TEST_F(RoomPreparePreviewTest, ACameraThatDoesNotStartTurnsItsFlagOff)
{
    engine->setCameraBroken(true);
    auto bloc = started(kShareBoth);
    bloc->add(Initialize{true, false});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->state().cameraEnabled; }, kStateWaitMs));
    const int asked = engine->camerasAsked();
    bloc->add(ToggleCamera{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->camerasAsked() == asked + 1; }, kStateWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bloc->state().cameraEnabled; }, kStateWaitMs));
    EXPECT_EQ(engine->tracksMade(), 0) << "its start failed";
    EXPECT_FALSE(bloc->state().videoTrack);
    EXPECT_TRUE(effects.isEmpty());
}

TEST_F(RoomPreparePreviewTest, ClosingTheHolderReleasesThePreview)
{
    auto bloc = started(kShareBoth);
    bloc->add(Initialize{true, true});
    ASSERT_TRUE(settled(*bloc));
    ASSERT_EQ(engine->openTracks(), 2);
    bloc->close();
    EXPECT_EQ(engine->openTracks(), 0);

    // A camera still starting when its holder goes is stopped as soon as it comes.
    engine->setCameraDelay(std::chrono::milliseconds(200));
    auto starting = started(kShareBoth);
    const int asked = engine->camerasAsked();
    starting->add(ToggleCamera{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->camerasAsked() == asked + 1; }, kStateWaitMs));
    starting.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine->tracksMade() == 3; }, kStateWaitMs));
    EXPECT_TRUE(nothingLeft());
}

} // namespace
} // namespace kelvara::testing
