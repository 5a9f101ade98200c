// Two of our rooms and one participant of the official LiveKit SDK for Node in
// one room of the test media server: what each side sends, the others receive.
#include "frame_rate.h"
#include "platform/media/system/system_media_engine.h"
#include "room_event_recorder.h"
#include "rtc_node_peer.h"
#include "test_sfu.h"

#include <QCoroTask>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <iostream>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;
using kelvara::testing::RoomEventRecorder;
using kelvara::testing::RtcNodePeer;
using kelvara::testing::TestSfu;

namespace {

// The control calls below spell this name out in their paths ("/rooms/standup/..."), so a change
// here must be made in those strings too.
const QString kRoom = u"standup"_s;

// Puts ann, bob and the node peer in one room before each test body runs. Both C++ rooms come from
// one engine, and every wait runs the Qt event loop, which lets the three sides make progress on
// one test thread.
class ConformanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed ASSERT here leaves the set-up, and gtest then skips the test body, so the
        // bodies can count on three joined clients.
        ASSERT_TRUE(sfu.isRunning()) << sfu.whyNotRunning().toStdString();
        ASSERT_TRUE(node.isReady()) << node.whyNotReady().toStdString();
        RoomOptions options;
        // The first test compares this size with what the node peer reports for ann's video.
        options.defaultCameraCapture.resolution = {640, 360};
        ann = engine.createRoom(options);
        bob = engine.createRoom(options);
        ASSERT_TRUE(
            QCoro::waitFor(ann->connect(sfu.url(), sfu.token(kRoom, u"ann"_s))).has_value());
        ASSERT_TRUE(
            QCoro::waitFor(bob->connect(sfu.url(), sfu.token(kRoom, u"bob"_s))).has_value());
        // The recorders must exist before the node peer connects, because the set-up ends by
        // looking for its arrival in both of them.
        annEvents = std::make_unique<RoomEventRecorder>(*ann);
        bobEvents = std::make_unique<RoomEventRecorder>(*bob);
        const auto joined = node.call(u"connect"_s, {{u"url"_s, sfu.url().toString()},
                                                     {u"token"_s, sfu.token(kRoom, u"node"_s)}});
        ASSERT_TRUE(joined) << node.lastError().toStdString();
        // The node joins last, so it should find two others, ann and bob. A wrong count is
        // reported without ending the set-up.
        EXPECT_EQ(joined->value(u"others"_s).toArray().size(), 2);
        // The test bodies look the node up in bob's room and wait for its events in both, so each
        // room has to know the node before a body starts.
        ASSERT_TRUE(annEvents->waitFor(u"ParticipantConnected(participant: node)"_s));
        ASSERT_TRUE(bobEvents->waitFor(u"ParticipantConnected(participant: node)"_s));
    }

    // The node peer's camera as bob receives it.
    std::shared_ptr<VideoFrameSource> nodeCameraAtBob()
    {
        std::shared_ptr<VideoFrameSource> frames;
        // Participant, publication, track and frame source may each still be absent, so every pass
        // walks the chain again from the participant, for up to 10 seconds.
        const bool showing = QTest::qWaitFor(
            [&] {
                // Inside the lambda this name hides the fixture's RtcNodePeer: here it is the
                // participant as bob's room lists it.
                const auto node = bob->participantByIdentity(u"node"_s);
                const auto camera = node ? node->publicationBySource(TrackSource::Camera) : nullptr;
                if (camera && camera->track && camera->track->frames())
                    frames = camera->track->frames();
                // Waiting for a real picture, not just a frame source, lets callers read the size
                // of the latest frame at once.
                return frames && !frames->latest().isNull();
            },
            10000);
        // After a timeout the source may be set though no picture came. Returning null then makes
        // the caller's ASSERT_TRUE fail.
        return showing ? frames : nullptr;
    }

    // Members are destroyed from the last to the first: recorders before the rooms they were built
    // on, rooms before the engine, and the server at the very end. Keep this order when adding
    // members.
    TestSfu sfu;
    RtcNodePeer node;
    SystemMediaEngine engine{{.syntheticSources = true}};
    std::unique_ptr<MediaRoom> ann;
    std::unique_ptr<MediaRoom> bob;
    std::unique_ptr<RoomEventRecorder> annEvents;
    std::unique_ptr<RoomEventRecorder> bobEvents;
};

// All four tracks are published first and then checked in each direction, so the frame rates are
// measured while both sides send video and audio at once.
TEST_F(ConformanceTest, VideoAudioDataAndSpeakersTravelBothWays)
{
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    ASSERT_TRUE(QCoro::waitFor(ann->setMicrophoneEnabled(true)).has_value());
    ASSERT_TRUE(node.call(u"publishVideo"_s)) << node.lastError().toStdString();
    ASSERT_TRUE(node.call(u"publishAudio"_s)) << node.lastError().toStdString();

    // Ours to theirs: 360p at full rate, and the microphone.
    ASSERT_TRUE(node.waitForEvent(u"trackSubscribed"_s,
                                  {{u"identity"_s, u"ann"_s}, {u"kind"_s, u"video"_s}}));
    ASSERT_TRUE(node.waitForEvent(u"trackSubscribed"_s,
                                  {{u"identity"_s, u"ann"_s}, {u"kind"_s, u"audio"_s}}));
    // Measured over 3 s, past the first second's burst (see steadyFrameRate).
    QTest::qWait(1000);
    // The peer's counters keep running from the first frame, so both baselines are read before the
    // window and subtracted after it.
    const int videoBefore = node.framesOf(u"ann"_s, u"video"_s);
    const int audioBefore = node.framesOf(u"ann"_s, u"audio"_s);
    QTest::qWait(3000);
    const QJsonObject annAtNode = node.trackOf(u"ann"_s, u"video"_s);
    // The divisor has to match the 3000 ms wait above. With 40 frames before and 130 after, this
    // gives 90 / 3.0 = 30 per second; 75 new frames are the least that pass.
    const double nodeFps = (annAtNode.value(u"frames"_s).toInt() - videoBefore) / 3.0;
    std::cout << "fps at the node peer: " << nodeFps << std::endl;
    EXPECT_GE(nodeFps, 25.0);
    EXPECT_EQ(annAtNode.value(u"width"_s).toInt(), 640);
    EXPECT_EQ(annAtNode.value(u"height"_s).toInt(), 360);
    // Three seconds hold about 300 such frames, so this asks for roughly a third of them.
    EXPECT_GT(node.framesOf(u"ann"_s, u"audio"_s), audioBefore + 100); // 10 ms frames

    // Theirs to ours.
    const auto frames = nodeCameraAtBob();
    // On failure the message lists everything bob recorded, which shows how far the subscription
    // got.
    ASSERT_TRUE(frames) << bobEvents->texts().join(u"\n"_s).toStdString();
    EXPECT_EQ(frames->latest().size(), QSize(640, 360));
    // Blocks for about four seconds: one to settle and three to measure.
    const double bobFps = kelvara::testing::steadyFrameRate(*frames);
    std::cout << "fps at bob: " << bobFps << std::endl;
    EXPECT_GE(bobFps, 25.0);
    // The microphone is waited for on its own, since the camera's arrival says nothing about it.
    // Only the presence of its track is checked here, not its sound.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto peer = bob->participantByIdentity(u"node"_s);
            const auto microphone =
                peer ? peer->publicationBySource(TrackSource::Microphone) : nullptr;
            return microphone && microphone->track;
        },
        5000));

    // Both tones are loud: each side names the other a speaker.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::ranges::any_of(bob->activeSpeakers(),
                                       [](const auto &p) { return p->identity == u"node"_s; });
        },
        5000));
    // Bob's check reads the current speaker list, while this one searches all events the peer has
    // kept, so an announcement made before this point counts as well.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::ranges::any_of(node.events(), [](const QJsonObject &e) {
                return e.value(u"event"_s) == u"activeSpeakersChanged"_s &&
                       e.value(u"identities"_s).toArray().contains(u"ann"_s);
            });
        },
        5000));

    // Data with topics, to chosen participants and to all.
    ASSERT_TRUE(
        QCoro::waitFor(ann->publishData("to node"_ba, {u"chat"_s, true, {u"node"_s}})).has_value());
    EXPECT_TRUE(node.waitForEvent(
        u"dataReceived"_s,
        {{u"identity"_s, u"ann"_s}, {u"topic"_s, u"chat"_s}, {u"payload"_s, u"to node"_s}}));
    // No destinations are given, so both ann and bob must receive it.
    ASSERT_TRUE(
        node.call(u"sendData"_s, {{u"payload"_s, u"to all"_s}, {u"topic"_s, u"roomReaction"_s}}));
    // The expected text stops after the topic because the recorder prints a payload as a byte
    // count; the content is compared separately below.
    ASSERT_TRUE(bobEvents->waitFor(
        u"DataReceived(message: DataMessage(sender: node, topic: roomReaction"_s));
    // The first data message is the right one only because "to node" was not addressed to bob.
    EXPECT_EQ(bobEvents->first<DataReceived>()->message.payload, "to all"_ba);
    ASSERT_TRUE(annEvents->waitFor(
        u"DataReceived(message: DataMessage(sender: node, topic: roomReaction"_s));
}

// Each kind of change is made by one side and awaited on others: ann's mute, the node's mute,
// participant metadata both ways, and room metadata set through the server.
TEST_F(ConformanceTest, MutesAndMetadataReachEveryone)
{
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    ASSERT_TRUE(node.call(u"publishVideo"_s)) << node.lastError().toStdString();
    // The node must hold ann's track before she mutes it, so that the change reaches it as an
    // event on a known track.
    ASSERT_TRUE(node.waitForEvent(u"trackSubscribed"_s,
                                  {{u"identity"_s, u"ann"_s}, {u"kind"_s, u"video"_s}}));
    const auto frames = nodeCameraAtBob();
    ASSERT_TRUE(frames);

    // Switching a published camera off mutes it; the next call brings the same camera back, which
    // the node sees as an unmute.
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(false)).has_value());
    EXPECT_TRUE(node.waitForEvent(u"trackMuted"_s, {{u"identity"_s, u"ann"_s}}));
    EXPECT_TRUE(bobEvents->waitFor(u"TrackMuted(participant: ann"_s));
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    EXPECT_TRUE(node.waitForEvent(u"trackUnmuted"_s, {{u"identity"_s, u"ann"_s}}));

    ASSERT_TRUE(node.call(u"mute"_s, {{u"kind"_s, u"video"_s}, {u"muted"_s, true}}));
    EXPECT_TRUE(bobEvents->waitFor(u"TrackMuted(participant: node"_s));
    EXPECT_TRUE(annEvents->waitFor(u"TrackMuted(participant: node"_s));
    ASSERT_TRUE(node.call(u"mute"_s, {{u"kind"_s, u"video"_s}, {u"muted"_s, false}}));
    EXPECT_TRUE(bobEvents->waitFor(u"TrackUnmuted(participant: node"_s));

    ASSERT_TRUE(QCoro::waitFor(ann->setLocalMetadata(u"{\"handRaisedTS\":7}"_s)).has_value());
    EXPECT_TRUE(
        node.waitForEvent(u"participantMetadataChanged"_s,
                          {{u"identity"_s, u"ann"_s}, {u"metadata"_s, u"{\"handRaisedTS\":7}"_s}}));
    ASSERT_TRUE(node.call(u"setMetadata"_s, {{u"metadata"_s, u"{\"role\":\"host\"}"_s}}));
    // The text ends before the previous value, which is left unchecked; the new value is read from
    // the participant afterwards.
    ASSERT_TRUE(
        bobEvents->waitFor(u"ParticipantMetadataChanged(participant: node, previousMetadata: "_s));
    EXPECT_EQ(bob->participantByIdentity(u"node"_s)->metadata, u"{\"role\":\"host\"}"_s);
    ASSERT_TRUE(
        sfu.control(u"/rooms/standup/metadata"_s, {{u"metadata"_s, u"{\"title\":\"Daily\"}"_s}}));
    EXPECT_TRUE(
        node.waitForEvent(u"roomMetadataChanged"_s, {{u"metadata"_s, u"{\"title\":\"Daily\"}"_s}}));
    EXPECT_TRUE(annEvents->waitFor(u"RoomMetadataChanged"_s));
}

// Cuts the signalling socket of each side in turn, then has the server remove participants. The
// removals come last because they end those sessions for good.
TEST_F(ConformanceTest, ADroppedSocketKeepsTheTracksAndARemovalGivesItsReason)
{
    ASSERT_TRUE(node.call(u"publishVideo"_s)) << node.lastError().toStdString();
    // Video must already flow in both directions before a socket is dropped, or the checks that it
    // continues would prove nothing.
    const auto frames = nodeCameraAtBob();
    ASSERT_TRUE(frames);
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    ASSERT_TRUE(node.waitForEvent(u"trackSubscribed"_s,
                                  {{u"identity"_s, u"ann"_s}, {u"kind"_s, u"video"_s}}));

    ASSERT_TRUE(sfu.control(u"/rooms/standup/participants/node/drop-socket"_s));
    ASSERT_TRUE(node.waitForEvent(u"reconnecting"_s));
    // The checks for absent events below mean something only once the reconnect is complete; any
    // earlier they could pass because nothing had happened yet.
    ASSERT_TRUE(node.waitForEvent(u"reconnected"_s));
    EXPECT_FALSE(bobEvents->has(u"ParticipantDisconnected(participant: node)"_s));
    EXPECT_FALSE(node.hasEvent(u"trackUnsubscribed"_s));
    EXPECT_TRUE(bob->participantByIdentity(u"node"_s)->publicationBySource(TrackSource::Camera));
    // Its resume restarts ICE; its video keeps coming, key frames on request included.
    const quint64 before = frames->framesPushed();
    // Thirty more frames are about a second of video at 30 per second, so a few leftover frames
    // are not enough.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames->framesPushed() > before + 30; }, 15000));

    ASSERT_TRUE(sfu.control(u"/rooms/standup/participants/ann/drop-socket"_s));
    ASSERT_TRUE(annEvents->waitFor(u"RoomReconnected"_s));
    // Counted after ann has reconnected, so frames that came before or during the drop do not help
    // the check pass.
    const int atNode = node.framesOf(u"ann"_s, u"video"_s);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return node.framesOf(u"ann"_s, u"video"_s) > atNode + 30; }, 15000));

    ASSERT_TRUE(sfu.control(u"/rooms/standup/participants/node/remove"_s));
    EXPECT_TRUE(node.waitForEvent(u"disconnected"_s, {{u"reason"_s, 4}})); // PARTICIPANT_REMOVED
    EXPECT_TRUE(annEvents->waitFor(u"ParticipantDisconnected(participant: node)"_s));
    // Bob's own removal is seen from inside as the end of his room, whereas ann saw the node's
    // removal as a participant leaving.
    ASSERT_TRUE(sfu.control(u"/rooms/standup/participants/bob/remove"_s));
    EXPECT_TRUE(bobEvents->waitFor(
        u"RoomDisconnected(reason: DisconnectReason.participantRemoved, error: null)"_s));
    EXPECT_TRUE(node.hasEvent(u"disconnected"_s));
}

} // namespace
