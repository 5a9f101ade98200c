// The room page's bindings over an in-process room: traffic saving from the app bar, incoming
// sound muted, and a sub-room entered while it is.
#include "features/meeting_screen/room_screen_fixture.h"
#include "support/state_wait.h"

#include "features/meeting_session/domain/prejoin/room_media_options.h"
#include "features/meeting_session/state/devices/hardware_bloc.h"
#include "features/meeting_session/state/policies/meeting_media_policy.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

namespace media = platform::media;
namespace hardware = models::hardware_event;

// Ann sits in an in-process room with one synthetic publisher, and the policy under test is bound
// to that meeting, the settings and the device holder. What the policy did is read back from the
// hub, as the tracks it delivers and the ones it pauses.
class MeetingMediaPolicyTest : public RoomScreenFixture {
protected:
    void SetUp() override
    {
        RoomScreenFixture::SetUp();
        media::ParticipantInfo syn{{}, u"syn"_s, u"Syn"_s, u"{}"_s, {}};
        media.hub.addSyntheticParticipant(QString::fromLatin1(kRoom), publisher(u"TR_"_s));
        // As the meeting connects: nothing arrives unless the bindings ask for it.
        startIn(media.join(QString::fromLatin1(kRoom), u"ann"_s, u"{}"_s,
                           room::meetingConnectOptions()),
                u"{}"_s);
        // The shared pointer is built over an empty owner: it points at the fixture's engine but
        // never deletes it, so the engine has to outlive the policy.
        bindings = std::make_unique<room::MeetingMediaPolicy>(
            meeting->session, *meeting, *settings, devices,
            std::shared_ptr<media::MediaEngine>(std::shared_ptr<void>(), &media.engine));
        // All three tracks must be there before a test starts; otherwise a later wait for fewer
        // could pass merely because they had not arrived yet.
        ASSERT_TRUE(QTest::qWaitFor([&] { return received().size() == 3; }, kStateWaitMs));
    }
    // The policy goes first, while the meeting and settings it was built over still exist.
    void TearDown() override
    {
        bindings.reset();
        RoomScreenFixture::TearDown();
    }

    // The prefix keeps track ids apart between publishers: "TR_" gives TR_cam, TR_share and
    // TR_mic. The identity is "syn" whatever the prefix, so a second publisher in the same room
    // needs another one set.
    static media::ParticipantInfo publisher(const QString &prefix)
    {
        const auto track = [&](const char *name, media::TrackKind kind, media::TrackSource source) {
            return media::TrackInfo{prefix + QLatin1String(name), {}, kind, source, false, {}};
        };
        media::ParticipantInfo syn{{}, u"syn"_s, u"Syn"_s, u"{}"_s, {}};
        syn.tracks = {track("cam", media::TrackKind::Video, media::TrackSource::Camera),
                      track("share", media::TrackKind::Video, media::TrackSource::ScreenShareVideo),
                      track("mic", media::TrackKind::Audio, media::TrackSource::Microphone)};
        return syn;
    }

    // Sorted, so that expectations do not depend on the order in which the tracks arrived.
    QStringList received() const
    {
        QStringList sids = media.hub.subscribedTrackSids(QString::fromLatin1(kRoom), u"ann"_s);
        sids.sort();
        return sids;
    }
    // Tracks still subscribed but switched off; the room can be named, as a sub-room is looked at
    // too.
    QStringList paused(const QString &in = QString::fromLatin1(kRoom)) const
    {
        return media.hub.disabledTrackSids(in, u"ann"_s);
    }

    // Hands out the fixture's engine without owning it, as in SetUp. Declared before the bindings,
    // so it is also destroyed after them.
    room::HardwareBloc devices{
        log, [this]() -> QCoro::Task<media::MediaResultOf<media::Shared<media::MediaEngine>>> {
            co_return media::Shared<media::MediaEngine>{
                std::shared_ptr<media::MediaEngine>(std::shared_ptr<void>(), &media.engine)};
        }};
    std::unique_ptr<room::MeetingMediaPolicy> bindings;
};

TEST_F(MeetingMediaPolicyTest, AnotherMicrophoneTakesOverTheLiveTrackUnderTheSamePublication)
{
    const media::MediaDevice desk{u"mic-desk"_s, u"Desk"_s, media::kAudioInputKind, {}};
    const media::MediaDevice headset{u"mic-head"_s, u"Headset"_s, media::kAudioInputKind, {}};
    media.engine.setDevices({desk, headset});
    ASSERT_TRUE(QCoro::waitFor(room->setMicrophoneEnabled(true)));
    // Kept from before the switch, to compare its id and track with what is published afterwards.
    const auto published =
        room->localParticipant()->publicationBySource(media::TrackSource::Microphone);
    ASSERT_TRUE(published);
    const auto track = std::dynamic_pointer_cast<media::LocalTrack>(published->track);
    ASSERT_TRUE(track);

    // Only the choice of device is announced; nothing here touches the track, so its new device id
    // shows the policy at work.
    devices.add(hardware::SetSelectedAudioInput{headset});
    EXPECT_TRUE(QTest::qWaitFor([&] { return track->deviceId() == u"mic-head"_s; }, kStateWaitMs))
        << "now " << track->deviceId().toStdString();
    const auto after =
        room->localParticipant()->publicationBySource(media::TrackSource::Microphone);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->sid, published->sid) << "no new publication, so no gap for the others";
    EXPECT_EQ(after->track, published->track);
}

TEST_F(MeetingMediaPolicyTest, TrafficSavingFromTheAppBarStopsRemoteCamerasOnly)
{
    controller->toggleSaveTraffic();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The screen share is video as well, yet it stays: the source decides, not the kind of
            // track.
            return received() == QStringList{u"TR_mic"_s, u"TR_share"_s};
        },
        kStateWaitMs));
    EXPECT_EQ(noticeTitles(), QStringList{u"Traffic saving mode enabled"_s});
    ASSERT_FALSE(log.entries().isEmpty());
    EXPECT_EQ(log.entries().back().eventType, protocol::LogEventType::saveTrafficToggled);
    EXPECT_EQ(log.entries().back().description, u"Save traffic toggled to true"_s);

    controller->toggleSaveTraffic();
    // Three again means that the camera was subscribed anew.
    EXPECT_TRUE(QTest::qWaitFor([&] { return received().size() == 3; }, kStateWaitMs));
    EXPECT_EQ(log.entries().back().description, u"Save traffic toggled to false"_s);
    EXPECT_EQ(noticeTitles().size(), 1) << "turning it off says nothing";
}

TEST_F(MeetingMediaPolicyTest, ACameraPublishedWhileSavingTrafficIsDroppedAsItArrives)
{
    // Set in the settings directly, without the app bar, so the policy has to follow the settings
    // themselves.
    setSettings([](core::AppConfigState &s) { s.isSaveTraffic = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return received().size() == 2; }, kStateWaitMs));
    auto late = publisher(u"LATE_"_s);
    // A participant of its own beside "syn".
    late.identity = u"late"_s;
    media.hub.addSyntheticParticipant(QString::fromLatin1(kRoom), late);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Two tracks of the first publisher and two of the late one; LATE_cam is the one left
            // out.
            return received() ==
                   QStringList{u"LATE_mic"_s, u"LATE_share"_s, u"TR_mic"_s, u"TR_share"_s};
        },
        kStateWaitMs))
        << received().join(u", "_s).toStdString();
    // Nothing tells of a subscription that is not made: this covers the policy's next turns.
    QTest::qWait(100);
    EXPECT_EQ(received().size(), 4) << "and stays dropped";
}

TEST_F(MeetingMediaPolicyTest, MutedIncomingSoundPausesAudioAndKeepsItsSubscription)
{
    devices.add(hardware::ToggleAudioOutputMute{true});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return paused() == QStringList{u"TR_mic"_s}; }, kStateWaitMs));
    // The camera, the share and the paused microphone are all still subscribed, so sound can
    // return without a new subscription.
    EXPECT_EQ(received().size(), 3);

    // A sub-room entered while muted starts muted.
    media.hub.addSyntheticParticipant(u"breakout"_s, publisher(u"SUB_"_s));
    auto subRoom = media.join(u"breakout"_s, u"ann"_s, u"{}"_s);
    // The tracks must be subscribed before the meeting moves over, so that there is a microphone
    // to find paused.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return media.hub.subscribedTrackSids(u"breakout"_s, u"ann"_s).size() == 3; },
        kStateWaitMs));
    meeting->follow(subRoom, true);
    // The state shows the move as done before the effect announces the new room, so whoever
    // handles the effect sees a finished move.
    meeting->change(
        [](models::RoomNewState &s) { s.requests.moveBetweenRooms = RequestSuccess{}; });
    meeting->effect(models::room_effect::EnteredRoom{});
    EXPECT_TRUE(QTest::qWaitFor([&] { return paused(u"breakout"_s) == QStringList{u"SUB_mic"_s}; },
                                kStateWaitMs));

    // Unmuting has to reach the room the user is in now, not only the one where the mute was made.
    devices.add(hardware::ToggleAudioOutputMute{false});
    EXPECT_TRUE(QTest::qWaitFor([&] { return paused(u"breakout"_s).isEmpty(); }, kStateWaitMs));
}

} // namespace
} // namespace kelvara::testing
