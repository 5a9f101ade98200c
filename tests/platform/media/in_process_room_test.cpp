/*
 * Runs whole rooms against a hub in the same process, with no network, server or real device. A
 * test joins its clients with tokens from the hub, acts through a room or through the hub as the
 * server would, and checks the recorded events and the state of the rooms. Changes reach other
 * clients through the event loop, so a test has to wait for an event before it reads remote state.
 * Recorders are usually attached after the set-up steps, to keep those out of the list.
 */
#include "platform/media/media_room.h"
#include "room_event_recorder.h"
#include "support_media/in_process_media_engine.h"
#include "support_media/in_process_media_hub.h"

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;
using kelvara::testing::RoomEventRecorder;

namespace {

// Tokens and hub calls must name the same room, so both take it from here.
const QString kRoom = u"daily"_s;

// Two clients, "ann" and "bob", in one hub.
class InProcessRoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One device of each kind, so that the switches for camera and microphone have something
        // to open.
        engine.setDevices({{u"cam1"_s, u"Camera"_s, kVideoInputKind, u"g"_s},
                           {u"mic1"_s, u"Mic"_s, kAudioInputKind, u"g"_s},
                           {u"spk1"_s, u"Speaker"_s, kAudioOutputKind, u"g"_s}});
    }

    // Hands back a room that has finished connecting. The display name is the identity in
    // capitals, so "ann" appears as "ANN".
    std::unique_ptr<MediaRoom> join(const QString &identity, ConnectOptions options = {})
    {
        auto room = engine.createRoom({});
        const QString token = hub.issueToken({kRoom, identity, identity.toUpper(), u"{}"_s});
        const auto result = QCoro::waitFor(room->connect(QUrl(u"inproc:"_s), token, options));
        // A fatal ASSERT returns void and cannot be used in a function with a result, so a failed
        // join is reported and the test goes on.
        EXPECT_TRUE(result.has_value());
        return room;
    }

    // The engine is built on the hub, so the hub has to be declared first and thereby outlive it.
    // Rooms are locals of the tests and are gone before either.
    InProcessMediaHub hub;
    InProcessMediaEngine engine{hub};
};

// Follows one camera from publishing to a picture on the other side, and compares both rooms'
// views with the hub's.
TEST_F(InProcessRoomTest, JoinPublishAndSubscribeCarryFramesToTheOtherSide)
{
    auto ann = join(u"ann"_s);
    auto bob = join(u"bob"_s);
    RoomEventRecorder annEvents(*ann);
    RoomEventRecorder bobEvents(*bob);

    ASSERT_TRUE(annEvents.waitFor(u"ParticipantConnected(participant: bob"_s));
    // Bob found ann already there: she is part of the room, not an arrival.
    ASSERT_EQ(bob->remoteParticipants().size(), 1);
    EXPECT_EQ(bob->remoteParticipants().front()->identity, u"ann"_s);
    EXPECT_EQ(bob->connectionState(), ConnectionState::Connected);

    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    // No wait is needed for the publisher's own event: it must be there when the call completes.
    // The subscriber's event needs one.
    EXPECT_TRUE(annEvents.has(u"LocalTrackPublished(participant: ann"_s));
    ASSERT_TRUE(bobEvents.waitFor(u"TrackSubscribed(participant: ann"_s));
    // A missing event would give an index below zero and pass the comparison on the next line, so
    // its presence is checked first.
    EXPECT_GE(bobEvents.indexOf(u"TrackPublished"_s), 0);
    EXPECT_LT(bobEvents.indexOf(u"TrackPublished"_s), bobEvents.indexOf(u"TrackSubscribed"_s));

    const auto sent = ann->localParticipant()->publicationBySource(TrackSource::Camera);
    const auto received =
        bob->remoteParticipants().front()->publicationBySource(TrackSource::Camera);
    ASSERT_TRUE(sent && received && received->track);
    EXPECT_EQ(received->sid, sent->sid);
    // The hub's record must hold this sid and no other.
    EXPECT_EQ(hub.subscribedTrackSids(kRoom, u"bob"_s), QStringList{sent->sid});

    QImage frame(64, 36, QImage::Format_RGB32);
    frame.fill(Qt::red);
    // The test itself plays the camera by pushing a picture into the sending track; it arrives
    // later, hence the wait.
    sent->track->frames()->push(frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received->track->frames()->latest().isNull(); }));
    EXPECT_EQ(received->track->frames()->latest().pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(InProcessRoomTest, MutesFromTheClientAndFromTheServerReachBothSides)
{
    auto ann = join(u"ann"_s);
    auto bob = join(u"bob"_s);
    // Published before the recorders start, so their lists begin with the mutes.
    ASSERT_TRUE(QCoro::waitFor(ann->setMicrophoneEnabled(true)).has_value());
    RoomEventRecorder annEvents(*ann);
    RoomEventRecorder bobEvents(*bob);
    // Bob must know the publication before it is muted; otherwise he could learn of it already
    // muted and see no change.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !bob->remoteParticipants().isEmpty() &&
               bob->remoteParticipants()[0]->publications.size() == 1;
    }));

    // Off means muted for a microphone: the publication stays, which is why the size is still 1
    // after it is switched on again.
    ASSERT_TRUE(QCoro::waitFor(ann->setMicrophoneEnabled(false)).has_value());
    EXPECT_TRUE(annEvents.has(u"TrackMuted(participant: ann"_s));
    ASSERT_TRUE(bobEvents.waitFor(u"TrackMuted(participant: ann"_s));
    EXPECT_TRUE(bob->remoteParticipants()[0]->publications[0]->muted);
    // Switching on again unmutes the same track instead of publishing another.
    ASSERT_TRUE(QCoro::waitFor(ann->setMicrophoneEnabled(true)).has_value());
    ASSERT_TRUE(bobEvents.waitFor(u"TrackUnmuted(participant: ann"_s));
    EXPECT_EQ(ann->localParticipant()->publications.size(), 1);

    // The server's record of the mute may come after the next unmute: our own state stands.
    bobEvents.clear();
    // Both calls are started before either is awaited, so the unmute is requested without waiting
    // for the mute to complete. The last request has to win. The list was cleared above because
    // the earlier TrackUnmuted would satisfy the wait.
    auto muting = ann->setMicrophoneEnabled(false);
    auto unmuting = ann->setMicrophoneEnabled(true);
    ASSERT_TRUE(QCoro::waitFor(muting).has_value() && QCoro::waitFor(unmuting).has_value());
    ASSERT_TRUE(bobEvents.waitFor(u"TrackUnmuted(participant: ann"_s));
    const auto microphone = ann->localParticipant()->publicationBySource(TrackSource::Microphone);
    // The flag on the publication and the state of the track itself are separate, and both must
    // agree.
    EXPECT_FALSE(microphone->muted);
    EXPECT_FALSE(microphone->track->isMuted());

    // Ann's list still holds the TrackMuted of her own first mute, which would end the next wait
    // too early.
    annEvents.clear();
    // A mute ordered by the server must also silence ann's local track, not just set the flag on
    // its publication.
    hub.muteTrack(kRoom, u"ann"_s, TrackSource::Microphone, true);
    ASSERT_TRUE(annEvents.waitFor(u"TrackMuted(participant: ann"_s));
    EXPECT_TRUE(microphone->muted);
    EXPECT_TRUE(microphone->track->isMuted());
}

// Sends one message to a single participant and one from the server to everyone, then compares
// what an addressed and a bystanding client received.
TEST_F(InProcessRoomTest, DataMessagesKeepTopicSenderAndDestinations)
{
    auto ann = join(u"ann"_s);
    auto bob = join(u"bob"_s);
    auto cat = join(u"cat"_s);
    RoomEventRecorder bobEvents(*bob);
    RoomEventRecorder catEvents(*cat);
    // Ann has to list both others first, so that cat is present and left out by the destinations
    // rather than by joining late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ann->remoteParticipants().size() == 2; }));

    DataPublishOptions toBob{u"roomReaction"_s, true, {u"bob"_s}};
    ASSERT_TRUE(QCoro::waitFor(ann->publishData("👍"_ba, toBob)).has_value());
    // Sent second on purpose of order: once cat has this one, a stray copy of ann's earlier
    // message would be in the list as well. "camera" is six bytes long, which the recorder prints
    // as bytes(6).
    hub.sendServerData(kRoom, "camera"_ba, u"trackMuted"_s);
    ASSERT_TRUE(bobEvents.waitFor(u"DataReceived(message: DataMessage(sender: null"_s));
    ASSERT_TRUE(catEvents.waitFor(u"DataReceived(message: DataMessage(sender: null"_s));

    const auto *fromAnn = bobEvents.first<DataReceived>();
    // Stops the test before the pointer is used if bob recorded no data message.
    ASSERT_NE(fromAnn, nullptr);
    EXPECT_EQ(fromAnn->message.sender->identity, u"ann"_s);
    EXPECT_EQ(fromAnn->message.senderIdentity, u"ann"_s);
    EXPECT_EQ(fromAnn->message.topic, u"roomReaction"_s);
    EXPECT_EQ(fromAnn->message.payload, "👍"_ba);
    EXPECT_EQ(fromAnn->message.destinationIdentities, QStringList{u"bob"_s});
    // Cat was not a destination of ann's message; the server's reached everyone.
    EXPECT_EQ(
        catEvents.texts().filter(u"DataReceived"_s),
        QStringList{
            u"DataReceived(message: DataMessage(sender: null, topic: trackMuted, payload: bytes(6), reliable: true, destinationIdentities: [], senderIdentity: ))"_s});
    EXPECT_EQ(catEvents.last<DataReceived>()->message.sender, nullptr);
    // The log counts messages, not deliveries: bob received two and cat one, yet two entries are
    // expected.
    EXPECT_EQ(hub.dataLog().size(), 2);
}

// A sender the room does not list still is not the server: its identity stays on the message.
TEST_F(InProcessRoomTest, DataFromAnUnlistedSenderKeepsItsIdentity)
{
    auto bob = join(u"bob"_s);
    RoomEventRecorder bobEvents(*bob);

    // No client joined as "ghost", so bob's room has no participant to attach to the message.
    hub.sendDataAs(kRoom, u"ghost"_s, "{}"_ba, u"joinRequestApproved"_s);
    ASSERT_TRUE(bobEvents.waitFor(u"DataReceived"_s));
    const auto &message = bobEvents.first<DataReceived>()->message;
    // The sender is null for server messages too, so code that must tell the two apart has to look
    // at senderIdentity, which is "ghost" here and blank there.
    EXPECT_EQ(message.sender, nullptr);
    EXPECT_EQ(message.senderIdentity, u"ghost"_s);
    EXPECT_EQ(message.topic, u"joinRequestApproved"_s);
}

TEST_F(InProcessRoomTest, MetadataSpeakersAndQualityBecomeEvents)
{
    auto ann = join(u"ann"_s);
    auto bob = join(u"bob"_s);
    RoomEventRecorder annEvents(*ann);
    // Bob must be in ann's room before the hub changes him, because the later lookups by identity
    // dereference the result.
    ASSERT_TRUE(annEvents.waitFor(u"ParticipantConnected"_s));

    hub.setParticipantMetadata(kRoom, u"bob"_s, uR"({"handRaisedTS":1})"_s);
    hub.setRoomMetadata(kRoom, uR"({"title":"Daily"})"_s);
    ASSERT_TRUE(QCoro::waitFor(ann->setLocalMetadata(u"{\"mine\":1}"_s)).has_value());
    ASSERT_TRUE(annEvents.waitFor(u"ParticipantMetadataChanged(participant: ann"_s));
    ASSERT_TRUE(annEvents.waitFor(u"RoomMetadataChanged"_s));
    const auto *changed = annEvents.last<RoomMetadataChanged>();
    EXPECT_EQ(changed->previousMetadata, QString());
    EXPECT_EQ(ann->metadata(), uR"({"title":"Daily"})"_s);
    // Bob's change was made before the two events already waited for, so it is looked up without a
    // wait of its own.
    EXPECT_TRUE(annEvents.has(u"ParticipantMetadataChanged(participant: bob"_s));
    EXPECT_EQ(ann->participantByIdentity(u"bob"_s)->metadata, uR"({"handRaisedTS":1})"_s);

    // Given as ann 0.3 and bob 0.9 but expected as [bob, ann]: the loudest speaker comes first,
    // whatever the order of the input.
    hub.setSpeakers(kRoom, {{u"ann"_s, 0.3f}, {u"bob"_s, 0.9f}});
    ASSERT_TRUE(annEvents.waitFor(u"ActiveSpeakersChanged(speakers: [bob, ann])"_s));
    // This pointer is read again after the next change, so the room must update the same
    // participant object instead of replacing it.
    const auto bobThere = ann->participantByIdentity(u"bob"_s);
    EXPECT_TRUE(bobThere->speaking);
    EXPECT_FLOAT_EQ(bobThere->audioLevel, 0.9f);
    EXPECT_TRUE(bobThere->lastSpokeAt.isValid());
    // An empty list ends all speaking. The level event clears the flag, but the time bob last
    // spoke has to survive it.
    hub.setSpeakers(kRoom, {});
    ASSERT_TRUE(annEvents.waitFor(u"ActiveSpeakersChanged(speakers: [])"_s));
    EXPECT_FALSE(bobThere->speaking);
    EXPECT_TRUE(bobThere->lastSpokeAt.isValid());

    hub.setConnectionQuality(kRoom, u"bob"_s, ConnectionQuality::Poor);
    ASSERT_TRUE(annEvents.waitFor(
        u"ConnectionQualityChanged(participant: bob, quality: ConnectionQuality.poor)"_s));
}

// Checks the order in which the others learn of a departure, so that a listener can drop the track
// before its owner disappears.
TEST_F(InProcessRoomTest, LeavingUnsubscribesUnpublishesThenDisconnectsTheParticipant)
{
    auto ann = join(u"ann"_s);
    auto bob = join(u"bob"_s);
    ASSERT_TRUE(QCoro::waitFor(bob->setCameraEnabled(true)).has_value());
    RoomEventRecorder annEvents(*ann);
    ASSERT_TRUE(annEvents.waitFor(u"TrackSubscribed"_s));
    // Clearing here leaves just the events of the departure, which makes the exact count below
    // possible.
    annEvents.clear();

    QCoro::waitFor(bob->disconnect());
    EXPECT_EQ(bob->disconnectReason(), DisconnectReason::ClientInitiated);
    ASSERT_TRUE(annEvents.waitFor(u"ParticipantDisconnected(participant: bob)"_s));
    // Three events are expected: unsubscribed, unpublished, and the disconnect already waited for.
    // The check is fatal because the lines below index into the list.
    ASSERT_EQ(annEvents.texts().size(), 3);
    EXPECT_TRUE(annEvents.texts()[0].startsWith(u"TrackUnsubscribed(participant: bob"_s));
    EXPECT_TRUE(annEvents.texts()[1].startsWith(u"TrackUnpublished(participant: bob"_s));
    EXPECT_TRUE(ann->remoteParticipants().isEmpty());
}

// Covers a removal and a deleted room, and makes sure a later disconnect by the client does not
// overwrite the reason.
TEST_F(InProcessRoomTest, ServerEndingsGiveTheirReasonOnce)
{
    auto ann = join(u"ann"_s);
    auto bob = join(u"bob"_s);
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    // Taken before the removal, so the track can still be examined once the session has ended.
    const auto camera = ann->localParticipant()->publications.front()->track;
    RoomEventRecorder annEvents(*ann);
    RoomEventRecorder bobEvents(*bob);

    hub.removeParticipant(kRoom, u"ann"_s);
    ASSERT_TRUE(annEvents.waitFor(
        u"RoomDisconnected(reason: DisconnectReason.participantRemoved, error: null)"_s));
    // Publications hold a general track type, so the cast is needed to ask whether the local
    // capture was stopped.
    EXPECT_TRUE(std::dynamic_pointer_cast<LocalTrack>(camera)->isStopped());
    ASSERT_TRUE(bobEvents.waitFor(u"ParticipantDisconnected(participant: ann)"_s));

    hub.deleteRoom(kRoom);
    ASSERT_TRUE(bobEvents.waitFor(
        u"RoomDisconnected(reason: DisconnectReason.roomDeleted, error: null)"_s));
    // The room is already over: this call must neither change the reason to ClientInitiated nor
    // add a second RoomDisconnected.
    QCoro::waitFor(bob->disconnect());
    EXPECT_EQ(bob->disconnectReason(), DisconnectReason::RoomDeleted);
    EXPECT_EQ(bobEvents.texts().filter(u"RoomDisconnected"_s).size(), 1);
}

TEST_F(InProcessRoomTest, ADroppedLinkReconnectsAndKeepsTheTracks)
{
    // The unusual limit of 7 comes back in the attempt event below, which shows that the option
    // given at connect is the one used.
    auto ann = join(u"ann"_s, {.maxReconnectAttempts = 7});
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    RoomEventRecorder events(*ann);

    hub.dropConnection(kRoom, u"ann"_s);
    ASSERT_TRUE(events.waitFor(u"RoomReconnected"_s));
    // Comparing the whole list also rules out events for unpublishing or publishing again: the
    // camera has to come through the reconnect unnoticed.
    EXPECT_EQ(events.texts(), (QStringList{u"RoomReconnecting()"_s,
                                           u"ReconnectAttemptStarted(attempt: 1, maxAttempts: 7)"_s,
                                           u"RoomReconnected()"_s}));
    EXPECT_EQ(ann->connectionState(), ConnectionState::Connected);
    EXPECT_EQ(ann->localParticipant()->publications.size(), 1);
}

// Whatever the cause, a failed connect must leave the room disconnected with JoinFailure and a
// single event.
TEST_F(InProcessRoomTest, RefusedAndUnansweredConnectsEndInAClosedRoom)
{
    struct Case {
        const char *name;
        bool unreachable;
        MediaError::Code code;
    };
    // In the first case the hub answers but did not issue the token. In the second it does not
    // answer at all, so the 50 ms limit decides and the token plays no part.
    for (const auto &c : {Case{"unknown token", false, MediaError::Code::Unauthorized},
                          Case{"no answer", true, MediaError::Code::Timeout}}) {
        SCOPED_TRACE(c.name);
        // Set for each case, so neither depends on what the one before it left behind.
        hub.setUnreachable(c.unreachable);
        auto room = engine.createRoom({});
        RoomEventRecorder events(*room);
        const auto result = QCoro::waitFor(
            room->connect(QUrl(u"inproc:"_s), u"forged"_s, {.connectTimeoutMs = 50}));
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().code, c.code);
        EXPECT_EQ(room->connectionState(), ConnectionState::Disconnected);
        EXPECT_EQ(room->disconnectReason(), DisconnectReason::JoinFailure);
        EXPECT_EQ(events.texts().size(), 1);
        // A room whose connect failed must refuse later requests with an error.
        EXPECT_FALSE(QCoro::waitFor(room->setCameraEnabled(true)).has_value());
    }
}

// Subscribing decides whether bob has a track at all; enabling decides whether a subscribed track
// is sent to him. Each switch has to leave the other alone.
TEST_F(InProcessRoomTest, SubscriptionAndSendingSwitchesAreSeparate)
{
    auto ann = join(u"ann"_s);
    auto bob = join(u"bob"_s, {.autoSubscribe = false});
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    ASSERT_TRUE(QCoro::waitFor(ann->setMicrophoneEnabled(true)).has_value());
    // Publications are listed without a subscription, so both can be found here although bob
    // receives neither.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !bob->remoteParticipants().isEmpty() &&
               bob->remoteParticipants()[0]->publications.size() == 2;
    }));
    const auto annThere = bob->remoteParticipants()[0];
    const auto camera = annThere->publicationBySource(TrackSource::Camera);
    const auto microphone = annThere->publicationBySource(TrackSource::Microphone);
    EXPECT_FALSE(camera->subscribed);

    ASSERT_TRUE(QCoro::waitFor(bob->setSubscribed(camera, true)).has_value());
    ASSERT_TRUE(QCoro::waitFor(bob->setSubscribed(microphone, true)).has_value());
    // The microphone stays subscribed while disabled: the hub lists its sid as disabled here and
    // still as subscribed after the camera is dropped.
    ASSERT_TRUE(QCoro::waitFor(bob->setEnabled(microphone, false)).has_value());
    EXPECT_TRUE(camera->subscribed && camera->track);
    EXPECT_FALSE(microphone->enabled);
    EXPECT_EQ(hub.disabledTrackSids(kRoom, u"bob"_s), QStringList{microphone->sid});

    // The publication remains and loses its track, so holders of the publication must check the
    // track before using it.
    ASSERT_TRUE(QCoro::waitFor(bob->setSubscribed(camera, false)).has_value());
    EXPECT_FALSE(camera->track);
    EXPECT_EQ(hub.subscribedTrackSids(kRoom, u"bob"_s), QStringList{microphone->sid});
    // A local publication is not the remote side's to switch.
    const auto own = ann->localParticipant()->publications.front();
    // The same call that works on a remote publication answers NotFound for one's own.
    EXPECT_EQ(QCoro::waitFor(ann->setSubscribed(own, false)).error().code,
              MediaError::Code::NotFound);
}

TEST_F(InProcessRoomTest, ScreenShareOffUnpublishesAndStopsTheTrack)
{
    engine.setCaptureSources({{u"screen:0"_s, u"Screen 1"_s, CaptureSourceKind::Screen, {}}});
    auto ann = join(u"ann"_s);
    ScreenShareCaptureOptions options;
    options.sourceId = u"screen:0"_s;
    ASSERT_TRUE(QCoro::waitFor(ann->setScreenShareEnabled(true, options)).has_value());
    const auto publication =
        ann->localParticipant()->publicationBySource(TrackSource::ScreenShareVideo);
    ASSERT_TRUE(publication);
    // Kept before the share is switched off, since the publication leaves the participant's list
    // and the track must still be asked whether it stopped.
    const auto track = std::dynamic_pointer_cast<LocalTrack>(publication->track);
    RoomEventRecorder events(*ann);

    // Unlike a camera or microphone, which is muted, a screen share that is switched off is
    // unpublished and its capture ends.
    ASSERT_TRUE(QCoro::waitFor(ann->setScreenShareEnabled(false)).has_value());
    EXPECT_TRUE(events.has(u"LocalTrackUnpublished(participant: ann"_s));
    EXPECT_TRUE(track->isStopped());
    EXPECT_TRUE(ann->localParticipant()->publications.isEmpty());
    // This id is not among the sources given to the engine above, so the request fails with
    // NotFound.
    options.sourceId = u"window:gone"_s;
    EXPECT_EQ(QCoro::waitFor(ann->setScreenShareEnabled(true, options)).error().code,
              MediaError::Code::NotFound);
}

} // namespace

namespace {

// A published track moves to another device and stays published under its sid.
TEST_F(InProcessRoomTest, APublishedTrackSwitchesDeviceAndStaysPublished)
{
    // Two cameras are needed here: one to start on and one to move to.
    engine.setDevices({{u"cam1"_s, u"Camera"_s, kVideoInputKind, u"g"_s},
                       {u"cam2"_s, u"USB camera"_s, kVideoInputKind, u"g"_s}});
    auto room = engine.createRoom({});
    ASSERT_TRUE(QCoro::waitFor(room->connect(QUrl(u"inproc:"_s),
                                             hub.issueToken({kRoom, u"ann"_s, u"ANN"_s, u"{}"_s})))
                    .has_value());
    // Created through the engine rather than by switching the camera on, so the test holds the
    // local track and can change its device directly.
    const auto track = QCoro::waitFor(engine.createCameraTrack({}));
    ASSERT_TRUE(track.has_value());
    const auto published = QCoro::waitFor(room->publishTrack(*track, {}));
    ASSERT_TRUE(published.has_value());

    ASSERT_TRUE(QCoro::waitFor((*track)->switchDevice(u"cam2"_s)).has_value());
    EXPECT_EQ((*track)->deviceId(), u"cam2"_s);
    // The sid names the track to everyone in the room, so a change of device must not alter it.
    EXPECT_EQ((*track)->sid(), (*published)->sid);
    EXPECT_TRUE(room->localParticipant()->publicationBySource(TrackSource::Camera));

    // "cam9" is not in the device list. The failed switch must leave the track on "cam2", so an
    // error here does not cost the user a working camera.
    EXPECT_EQ(QCoro::waitFor((*track)->switchDevice(u"cam9"_s)).error().code,
              MediaError::Code::DeviceUnavailable);
    EXPECT_EQ((*track)->deviceId(), u"cam2"_s);
}

} // namespace
