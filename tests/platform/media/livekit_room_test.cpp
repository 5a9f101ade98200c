#include "frame_rate.h"
#include "platform/media/livekit/livekit_media_room.h"
#include "platform/media/system/synthetic_local_track.h"
#include "platform/media/system/system_media_engine.h"
#include "platform/media/video_view.h"
#include "room_event_recorder.h"
#include "rtc_node_peer.h"
#include "support/state_wait.h"
#include "support_media/in_process_media_engine.h"
#include "support_media/in_process_media_hub.h"
#include "test_sfu.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QWidget>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/socket.h>

#include <algorithm>
#include <iostream>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;
using kelvara::testing::RoomEventRecorder;
using kelvara::testing::RtcNodePeer;
using kelvara::testing::SfuPingTimes;
using kelvara::testing::TestSfu;

namespace {

const QString kRoom = u"standup"_s;

// Rooms on the Node test media server; local tracks come from the in-process engine.
class LiveKitRoomTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sfu.isRunning())
            GTEST_FAIL() << sfu.whyNotRunning().toStdString();
        engine.setDevices({{u"cam"_s, u"Camera"_s, kVideoInputKind, {}},
                           {u"mic"_s, u"Mic"_s, kAudioInputKind, {}}});
    }

    std::unique_ptr<LiveKitMediaRoom> join(const QString &identity)
    {
        auto room = std::make_unique<LiveKitMediaRoom>(engine, RoomOptions{});
        const auto result = QCoro::waitFor(room->connect(sfu.url(), sfu.token(kRoom, identity)));
        EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().message.toStdString());
        return room;
    }

    TestSfu sfu;
    InProcessMediaHub hub;
    InProcessMediaEngine engine{hub};
};

TEST_F(LiveKitRoomTest, ParticipantsTracksMetadataMutesAndSpeakersReachEveryone)
{
    auto ann = join(u"ann"_s);
    RoomEventRecorder annEvents(*ann);
    auto bob = join(u"bob"_s);
    RoomEventRecorder bobEvents(*bob);
    ASSERT_TRUE(annEvents.waitFor(u"ParticipantConnected(participant: bob)"_s));
    ASSERT_EQ(bob->remoteParticipants().size(), 1);
    EXPECT_EQ(bob->remoteParticipants()[0]->identity, u"ann"_s);
    EXPECT_EQ(bob->name(), kRoom);

    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    ASSERT_TRUE(bobEvents.waitFor(u"TrackPublished(participant: ann"_s));
    const auto camera = ann->localParticipant()->publicationBySource(TrackSource::Camera);
    ASSERT_TRUE(camera && camera->sid.startsWith(u"TR_"_s));
    EXPECT_EQ(bob->remoteParticipants()[0]->publicationBySource(TrackSource::Camera)->sid,
              camera->sid);

    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(false)).has_value());
    ASSERT_TRUE(bobEvents.waitFor(u"TrackMuted(participant: ann"_s));

    ASSERT_TRUE(
        sfu.control(u"/rooms/standup/metadata"_s, {{u"metadata"_s, u"{\"title\":\"Daily\"}"_s}}));
    ASSERT_TRUE(sfu.control(u"/rooms/standup/participants/bob/metadata"_s,
                            {{u"metadata"_s, u"{\"handRaisedTS\":5}"_s}}));
    ASSERT_TRUE(annEvents.waitFor(u"RoomMetadataChanged"_s));
    ASSERT_TRUE(
        annEvents.waitFor(u"ParticipantMetadataChanged(participant: bob, previousMetadata: "_s));
    ASSERT_TRUE(
        bobEvents.waitFor(u"ParticipantMetadataChanged(participant: bob, previousMetadata: "_s));
    EXPECT_EQ(ann->metadata(), u"{\"title\":\"Daily\"}"_s);
    EXPECT_EQ(bob->localParticipant()->metadata, u"{\"handRaisedTS\":5}"_s);

    ASSERT_TRUE(sfu.control(
        u"/rooms/standup/speakers"_s,
        {{u"speakers"_s, QJsonArray{QJsonObject{{u"identity"_s, u"bob"_s}, {u"level"_s, 0.7}}}}}));
    ASSERT_TRUE(annEvents.waitFor(u"ActiveSpeakersChanged(speakers: [bob])"_s));
    ASSERT_TRUE(
        sfu.control(u"/rooms/standup/participants/bob/quality"_s, {{u"quality"_s, u"poor"_s}}));
    ASSERT_TRUE(annEvents.waitFor(
        u"ConnectionQualityChanged(participant: bob, quality: ConnectionQuality.poor)"_s));

    // A moderator's mute of bob's microphone reaches bob's own track.
    ASSERT_TRUE(QCoro::waitFor(bob->setMicrophoneEnabled(true)).has_value());
    ASSERT_TRUE(sfu.control(u"/rooms/standup/participants/bob/mute"_s,
                            {{u"source"_s, u"microphone"_s}, {u"muted"_s, true}}));
    ASSERT_TRUE(bobEvents.waitFor(u"TrackMuted(participant: bob"_s));
    EXPECT_TRUE(
        bob->localParticipant()->publicationBySource(TrackSource::Microphone)->track->isMuted());

    QCoro::waitFor(bob->disconnect());
    ASSERT_TRUE(annEvents.waitFor(u"ParticipantDisconnected(participant: bob)"_s));
    EXPECT_TRUE(annEvents.has(u"TrackUnpublished(participant: bob"_s));
}

// A leave sent while the server's updates wait unread still reaches the server: it lets us go
// at once rather than holding us for its resume grace (3 s here).
TEST_F(LiveKitRoomTest, ALeaveReachesTheServerWhileItsUpdatesWaitUnread)
{
    auto ann = join(u"ann"_s);
    const auto listed = [&] {
        QStringList identities;
        if (const auto answer = sfu.control(u"/rooms/standup/participants"_s, {}, "GET")) {
            for (const auto &participant : answer->array())
                identities.append(participant.toObject().value(u"identity"_s).toString());
        }
        return identities;
    };
    for (int round = 0; round < 10; ++round) {
        const QString bobId = u"bob-"_s + QString::number(round);
        auto bob = join(bobId);
        ASSERT_TRUE(sfu.controlLeavingInputUnread(u"/rooms/standup/participants/ann/metadata"_s,
                                                  {{u"metadata"_s, QString::number(round)}}));
        QCoro::waitFor(bob->disconnect());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !listed().contains(bobId); }, 1500))
            << bobId.toStdString() << " is still held by the server";
    }
}

TEST_F(LiveKitRoomTest, ADroppedSocketResumesWithTheTracksKept)
{
    auto ann = join(u"ann"_s);
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    RoomEventRecorder events(*ann);
    ASSERT_TRUE(sfu.control(u"/rooms/standup/participants/ann/drop-socket"_s));
    ASSERT_TRUE(events.waitFor(u"RoomReconnected"_s, 5000));
    EXPECT_EQ(events.texts().mid(0, 2),
              (QStringList{u"RoomReconnecting()"_s,
                           u"ReconnectAttemptStarted(attempt: 1, maxAttempts: 10)"_s}));
    EXPECT_EQ(ann->connectionState(), ConnectionState::Connected);
    EXPECT_EQ(ann->localParticipant()->publications.size(), 1);
    const auto listed = sfu.control(u"/rooms/standup/participants"_s, {}, "GET");
    if (!listed)
        GTEST_FAIL() << "the server did not list the participants";
    EXPECT_EQ(listed->array().size(), 1);
    EXPECT_TRUE(listed->array()[0].toObject().value(u"connected"_s).toBool());
}

// A room that left may connect again; its new session reconnects like the first one did.
TEST_F(LiveKitRoomTest, ARoomThatLeftAndConnectedAgainStillResumesADroppedSocket)
{
    auto ann = join(u"ann"_s);
    QCoro::waitFor(ann->disconnect());
    const auto again = QCoro::waitFor(ann->connect(sfu.url(), sfu.token(kRoom, u"ann"_s)));
    ASSERT_TRUE(again.has_value()) << again.error().message.toStdString();
    RoomEventRecorder events(*ann);
    ASSERT_TRUE(sfu.control(u"/rooms/standup/participants/ann/drop-socket"_s));
    ASSERT_TRUE(events.waitFor(u"RoomReconnected"_s, 5000))
        << events.texts().join(u", "_s).toStdString();
    EXPECT_EQ(ann->connectionState(), ConnectionState::Connected);
}

TEST_F(LiveKitRoomTest, AForgottenSessionRejoinsAndAnnouncesItsTracksAgain)
{
    auto ann = join(u"ann"_s);
    auto bob = join(u"bob"_s);
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    RoomEventRecorder annEvents(*ann);
    RoomEventRecorder bobEvents(*bob);
    const QString oldSid = ann->localParticipant()->sid;

    ASSERT_TRUE(
        sfu.control(u"/rooms/standup/participants/ann/drop-socket"_s, {{u"forget"_s, true}}));
    ASSERT_TRUE(annEvents.waitFor(u"RoomReconnected"_s, 8000));
    ASSERT_TRUE(annEvents.waitFor(u"LocalTrackPublished(participant: ann"_s, 5000));
    EXPECT_NE(ann->localParticipant()->sid, oldSid);
    EXPECT_EQ(ann->localParticipant()->publications.size(), 1);
    // Bob saw ann go and come back with her camera.
    ASSERT_TRUE(bobEvents.waitFor(u"ParticipantDisconnected(participant: ann)"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto annThere = bob->participantByIdentity(u"ann"_s);
            return annThere && annThere->publicationBySource(TrackSource::Camera);
        },
        5000));
}

// The server's refreshed token is the one the next session opens with, whether the server
// takes the resume or refuses it and the room joins anew with its camera.
TEST_F(LiveKitRoomTest, AReconnectOpensWithTheLatestTokenAndARefusedResumeRejoins)
{
    struct Case {
        QString identity;
        bool refuseResume;
    };
    auto bob = join(u"bob"_s);
    RoomEventRecorder bobEvents(*bob);
    for (const Case &c : {Case{u"ann"_s, false}, Case{u"cid"_s, true}}) {
        SCOPED_TRACE(c.identity.toStdString());
        ASSERT_TRUE(sfu.control(u"/faults"_s, {{u"refuseResume"_s, c.refuseResume}}));
        auto room = join(c.identity);
        ASSERT_TRUE(QCoro::waitFor(room->setCameraEnabled(true)).has_value());
        RoomEventRecorder events(*room);
        const QString oldSid = room->localParticipant()->sid;
        const QString base = u"/rooms/standup/participants/"_s + c.identity;
        const auto refreshed = sfu.control(base + u"/refresh-token"_s);
        ASSERT_TRUE(refreshed);
        const QString token = refreshed->object().value(u"token"_s).toString();
        ASSERT_FALSE(token.isEmpty());
        // Room news comes after the token on the same socket: once it is in, so is the token.
        ASSERT_TRUE(
            sfu.control(u"/rooms/standup/metadata"_s,
                        {{u"metadata"_s, QString(u"{\"title\":\"%1\"}"_s.arg(c.identity))}}));
        ASSERT_TRUE(events.waitFor(u"RoomMetadataChanged"_s));

        ASSERT_TRUE(sfu.control(base + u"/drop-socket"_s));
        ASSERT_TRUE(events.waitFor(u"RoomReconnected"_s, 8000));
        EXPECT_EQ(room->connectionState(), ConnectionState::Connected);
        EXPECT_EQ(room->localParticipant()->sid != oldSid, c.refuseResume);
        EXPECT_EQ(room->localParticipant()->publications.size(), 1);
        const auto listed = sfu.control(u"/rooms/standup/participants"_s, {}, "GET");
        ASSERT_TRUE(listed);
        QString used;
        for (const auto &participant : listed->array())
            if (participant.toObject().value(u"identity"_s).toString() == c.identity)
                used = participant.toObject().value(u"token"_s).toString();
        EXPECT_EQ(used, token);
        // The other room sees the camera, republished after a rejoin.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const auto there = bob->participantByIdentity(c.identity);
                return there && there->publicationBySource(TrackSource::Camera);
            },
            5000));
        EXPECT_FALSE(events.has(u"RoomDisconnected"_s));
    }
}

TEST_F(LiveKitRoomTest, RemovalAndRoomDeletionEndTheRoomWithTheirReason)
{
    auto ann = join(u"ann"_s);
    auto bob = join(u"bob"_s);
    RoomEventRecorder annEvents(*ann);
    RoomEventRecorder bobEvents(*bob);
    ASSERT_TRUE(sfu.control(u"/rooms/standup/participants/ann/remove"_s));
    ASSERT_TRUE(annEvents.waitFor(
        u"RoomDisconnected(reason: DisconnectReason.participantRemoved, error: null)"_s));
    EXPECT_EQ(ann->disconnectReason(), DisconnectReason::ParticipantRemoved);
    ASSERT_TRUE(bobEvents.waitFor(u"ParticipantDisconnected(participant: ann)"_s));

    ASSERT_TRUE(sfu.control(u"/rooms/standup"_s, {}, "DELETE"));
    ASSERT_TRUE(bobEvents.waitFor(
        u"RoomDisconnected(reason: DisconnectReason.roomDeleted, error: null)"_s));
    // Nothing shows that no second end is coming: this covers the socket's close that follows.
    QTest::qWait(100);
    EXPECT_EQ(bobEvents.texts().filter(u"RoomDisconnected"_s).size(), 1);
    EXPECT_FALSE(annEvents.has(u"RoomReconnecting"_s));
}

// The media server dies for good during a call: after its reconnect attempts the room ends
// with a reason, once, and gives its camera back.
TEST_F(LiveKitRoomTest, AServerThatDiesEndsTheRoomWithAReasonAndReleasesTheCamera)
{
    auto ann = join(u"ann"_s);
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    RoomEventRecorder events(*ann);
    sfu.kill();
    ASSERT_TRUE(events.waitFor(u"RoomDisconnected"_s, 120000))
        << events.texts().join(u'\n').toStdString();
    EXPECT_EQ(events.texts().filter(u"RoomDisconnected"_s).size(), 1);
    EXPECT_TRUE(events.has(u"RoomReconnecting"_s));
    EXPECT_EQ(ann->connectionState(), ConnectionState::Disconnected);
    EXPECT_TRUE(ann->disconnectReason() == DisconnectReason::ReconnectAttemptsExceeded ||
                ann->disconnectReason() == DisconnectReason::SignalLost);
    ASSERT_NE(ann->localParticipant(), nullptr);
    for (const auto &publication : ann->localParticipant()->publications) {
        const auto track = std::dynamic_pointer_cast<LocalTrack>(publication->track);
        ASSERT_NE(track, nullptr);
        EXPECT_TRUE(track->isStopped());
    }
}

TEST_F(LiveKitRoomTest, RefusedAndSilentServersEndInAClosedRoom)
{
    struct Case {
        const char *name;
        std::function<QString()> token;
        bool silent;
        MediaError::Code code;
    };
    const std::vector<Case> cases{
        {"forged token", [] { return u"not-a-token"_s; }, false, MediaError::Code::Unauthorized},
        {"expired token", [&] { return sfu.token(kRoom, u"late"_s, -30); }, false,
         MediaError::Code::Unauthorized},
        {"no join answer", [&] { return sfu.token(kRoom, u"cat"_s); }, true,
         MediaError::Code::Timeout},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(sfu.control(u"/faults"_s, {{u"silentJoin"_s, c.silent}}));
        LiveKitMediaRoom room(engine, {});
        RoomEventRecorder events(room);
        const auto result =
            QCoro::waitFor(room.connect(sfu.url(), c.token(), {.connectTimeoutMs = 500}));
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().code, c.code);
        EXPECT_EQ(room.connectionState(), ConnectionState::Disconnected);
        ASSERT_NE(events.last<RoomDisconnected>(), nullptr);
        EXPECT_TRUE(events.last<RoomDisconnected>()->error.has_value());
    }
}

TEST_F(LiveKitRoomTest, AnSdpTheEngineCannotAcceptEndsTheRoomWithANegotiationError)
{
    struct Case {
        const char *to;   // which description the server spoils
        const char *form; // how
    };
    for (const Case c : {Case{"offer", "noFingerprint"}, Case{"offer", "garbage"},
                         Case{"answer", "noFingerprint"}, Case{"answer", "garbage"}}) {
        SCOPED_TRACE(std::string(c.to) + " " + c.form);
        ASSERT_TRUE(sfu.control(
            u"/faults"_s,
            {{u"unacceptableSdp"_s, QJsonObject{{u"to"_s, QString::fromLatin1(c.to)},
                                                {u"form"_s, QString::fromLatin1(c.form)}}}}));
        auto room = std::make_unique<LiveKitMediaRoom>(engine, RoomOptions{});
        RoomEventRecorder events(*room);
        const auto joined = QCoro::waitFor(room->connect(sfu.url(), sfu.token(kRoom, u"dan"_s)));
        // The subscriber offer comes with the join; the publisher's answer only after a publish.
        if (joined && room->connectionState() == ConnectionState::Connected)
            QCoro::waitFor(room->setCameraEnabled(true));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return room->connectionState() == ConnectionState::Disconnected; }, 5000));
        const auto *ended = events.last<RoomDisconnected>();
        ASSERT_NE(ended, nullptr);
        ASSERT_TRUE(ended->error.has_value());
        EXPECT_TRUE(ended->error->code == MediaError::Code::NegotiationFailed ||
                    ended->error->code == MediaError::Code::ProtocolError)
            << ended->error->message.toStdString();
        // Nothing shows that no second end is coming: this covers the socket's close.
        QTest::qWait(50);
        EXPECT_EQ(events.texts().filter(u"RoomDisconnected"_s).size(), 1);
    }
}

// A server that answers the handshake with the given frames. An oversized frame or message is
// refused by the socket itself, which says so in its close code before the whole of it is read.
TEST(LiveKitBadServerTest, MalformedTextAndOversizedFramesEndTheRoomWithAProtocolError)
{
    struct Case {
        const char *name;
        std::function<void(QWebSocket *)> send;
        bool tooMuch;
    };
    const std::vector<Case> cases{
        {"garbage bytes",
         [](QWebSocket *s) { s->sendBinaryMessage(QByteArray("\xff\xff\xff\xff\x0f", 5)); }, false},
        {"text frame", [](QWebSocket *s) { s->sendTextMessage(u"{\"join\":{}}"_s); }, false},
        {"oversized frame",
         [](QWebSocket *s) { s->sendBinaryMessage(QByteArray(qsizetype{64} * 1024, '\x0a')); },
         true},
        {"oversized message in small frames",
         [](QWebSocket *s) {
             s->setOutgoingFrameSize(quint64{4} * 1024);
             s->sendBinaryMessage(QByteArray(qsizetype{64} * 1024, '\x0a'));
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWebSocketServer server(u"bad"_s, QWebSocketServer::NonSecureMode);
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        std::optional<QWebSocketProtocol::CloseCode> closedWith;
        QObject::connect(&server, &QWebSocketServer::newConnection, &server, [&] {
            QWebSocket *socket = server.nextPendingConnection();
            socket->setParent(&server);
            QObject::connect(socket, &QWebSocket::disconnected, &server,
                             [&closedWith, socket] { closedWith = socket->closeCode(); });
            c.send(socket);
        });
        InProcessMediaHub hub;
        InProcessMediaEngine engine(hub);
        LiveKitMediaRoom room(engine, {});
        RoomEventRecorder events(room);
        const QUrl url(u"ws://127.0.0.1:"_s + QString::number(server.serverPort()));
        const auto result = QCoro::waitFor(room.connect(
            url, u"t"_s, {.connectTimeoutMs = 2000, .maxSignalFrameBytes = qsizetype{16} * 1024}));
        ASSERT_FALSE(result.has_value());
        EXPECT_NE(result.error().code, MediaError::Code::Timeout);
        EXPECT_EQ(room.connectionState(), ConnectionState::Disconnected);
        EXPECT_EQ(events.texts().filter(u"RoomDisconnected"_s).size(), 1);
        if (c.tooMuch) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return closedWith.has_value(); }, 2000));
            EXPECT_EQ(closedWith, std::optional(QWebSocketProtocol::CloseCodeTooMuchData));
        }
    }
}

// A server that takes the handshake and never answers the join: the room is destroyed while
// its connect waits. Under ASan a member touched after the wait shows as a use after free.
TEST(LiveKitBadServerTest, ARoomDestroyedWhileJoiningEndsItsConnectAsClosed)
{
    QWebSocketServer server(u"silent"_s, QWebSocketServer::NonSecureMode);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    bool accepted = false;
    QObject::connect(&server, &QWebSocketServer::newConnection, &server, [&] {
        server.nextPendingConnection()->setParent(&server);
        accepted = true;
    });
    InProcessMediaHub hub;
    InProcessMediaEngine engine(hub);
    auto room = std::make_unique<LiveKitMediaRoom>(engine, RoomOptions{});
    const QUrl url(u"ws://127.0.0.1:"_s + QString::number(server.serverPort()));
    auto connecting = room->connect(url, u"t"_s, {.connectTimeoutMs = 5000});
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted; }, 2000));
    QTest::qWait(100); // the client reads the handshake's answer and waits for the join
    ASSERT_FALSE(connecting.isReady());
    room.reset();
    const auto result = QCoro::waitFor(std::move(connecting));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().code, MediaError::Code::Closed);
}

} // namespace

namespace {

TEST_F(LiveKitRoomTest, DataMessagesWithTopicsTravelBetweenRoomsAndFromTheServer)
{
    auto ann = join(u"ann"_s);
    auto bob = join(u"bob"_s);
    auto cat = join(u"cat"_s);
    RoomEventRecorder bobEvents(*bob);
    RoomEventRecorder catEvents(*cat);

    const auto toBob =
        QCoro::waitFor(ann->publishData("hello"_ba, {u"roomReaction"_s, true, {u"bob"_s}}));
    ASSERT_TRUE(toBob.has_value()) << toBob.error().message.toStdString();
    ASSERT_TRUE(bobEvents.waitFor(
        u"DataReceived(message: DataMessage(sender: ann, topic: roomReaction"_s, 8000));
    const auto *message = bobEvents.first<DataReceived>();
    EXPECT_EQ(message->message.payload, "hello"_ba);
    EXPECT_EQ(message->message.destinationIdentities, QStringList{u"bob"_s});
    EXPECT_EQ(message->message.senderIdentity, u"ann"_s);
    EXPECT_TRUE(message->message.reliable);

    ASSERT_TRUE(sfu.control(u"/rooms/standup/data"_s,
                            {{u"payload"_s, u"camera"_s}, {u"topic"_s, u"trackMuted"_s}}));
    ASSERT_TRUE(catEvents.waitFor(
        u"DataReceived(message: DataMessage(sender: null, topic: trackMuted, payload: bytes(6), reliable: true, destinationIdentities: [], senderIdentity: ))"_s,
        5000));
    // Cat was not a destination of ann's message.
    EXPECT_EQ(catEvents.texts().filter(u"DataReceived"_s).size(), 1);
    const auto log = sfu.control(u"/rooms/standup/data-log"_s, {}, "GET");
    if (!log)
        GTEST_FAIL() << "the server did not give its data log";
    EXPECT_EQ(log->array()[0].toObject().value(u"sender"_s).toString(), u"ann"_s);
}

} // namespace

namespace {

// Rooms of the system engine on the test media server, with its synthetic sources.
class SyntheticRoomTest : public ::testing::Test {
protected:
    explicit SyntheticRoomTest(SfuPingTimes ping = {})
        : sfu(ping)
    {
    }

    void SetUp() override
    {
        if (!sfu.isRunning())
            GTEST_FAIL() << sfu.whyNotRunning().toStdString();
    }

    // The room joined as `identity`, or none (with the failure reported) when it cannot join.
    std::unique_ptr<MediaRoom> join(const QString &identity, RoomOptions options = {})
    {
        auto room = engine.createRoom(std::move(options));
        const auto joined = QCoro::waitFor(room->connect(sfu.url(), sfu.token(kRoom, identity)));
        if (!joined) {
            ADD_FAILURE() << identity.toStdString() << ": " << joined.error().message.toStdString();
            return nullptr;
        }
        return room;
    }

    TestSfu sfu;
    SystemMediaEngine engine{{.syntheticSources = true}};
};
using LiveKitVideoTest = SyntheticRoomTest;
using LiveKitAudioTest = SyntheticRoomTest;

// A server that asks for a ping every second and a pong within two, so a hang shows in seconds.
class LiveKitHungServerTest : public SyntheticRoomTest {
protected:
    static constexpr SfuPingTimes kPing{.interval = 1, .timeout = 2};
    LiveKitHungServerTest()
        : SyntheticRoomTest(kPing)
    {
    }
};

TEST_F(LiveKitVideoTest, A360pCameraArrivesDecodedAtTheOtherRoom)
{
    RoomOptions options;
    options.defaultCameraCapture.resolution = {640, 360};
    auto ann = join(u"ann"_s, options);
    auto bob = join(u"bob"_s, options);
    ASSERT_TRUE(ann && bob);
    RoomEventRecorder bobEvents(*bob);
    RoomEventRecorder annEvents(*ann);

    const auto published = QCoro::waitFor(ann->setCameraEnabled(true));
    ASSERT_TRUE(published.has_value()) << published.error().message.toStdString();
    ASSERT_TRUE(bobEvents.waitFor(u"TrackSubscribed(participant: ann"_s, 10000))
        << annEvents.texts().join(u"\n"_s).toStdString();
    const auto camera =
        bob->participantByIdentity(u"ann"_s)->publicationBySource(TrackSource::Camera);
    ASSERT_TRUE(camera && camera->track && camera->track->frames());
    const auto &frames = camera->track->frames();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !frames->latest().isNull(); }, 10000));
    EXPECT_EQ(frames->latest().size(), QSize(640, 360));

    const double fps = kelvara::testing::steadyFrameRate(*frames);
    std::cout << "received fps: " << fps << std::endl;
    EXPECT_GE(fps, 25.0);

    // Muted, the camera sends nothing; unmuted, frames flow again.
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(false)).has_value());
    ASSERT_TRUE(bobEvents.waitFor(u"TrackMuted(participant: ann"_s));
    EXPECT_TRUE(kelvara::testing::staysStill(*frames));
    const quint64 beforeUnmute = frames->framesPushed();
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames->framesPushed() > beforeUnmute + 10; }, 5000));

    // Switching the camera off for good leaves the room's view of ann.
    const auto own = ann->localParticipant()->publicationBySource(TrackSource::Camera);
    ASSERT_TRUE(QCoro::waitFor(ann->unpublishTrack(own->sid)).has_value());
    ASSERT_TRUE(bobEvents.waitFor(u"TrackUnpublished(participant: ann"_s, 15000));
    EXPECT_TRUE(bobEvents.has(u"TrackUnsubscribed(participant: ann"_s));
}

// A restart retunes the sending branch in place: the other room decodes the new size on the
// same track, and the room goes at once afterwards without waiting on the camera.
TEST_F(LiveKitVideoTest, ARestartedCameraArrivesAtItsNewSizeOnTheSameTrack)
{
    RoomOptions options;
    options.defaultCameraCapture.resolution = {640, 360};
    auto ann = join(u"ann"_s, options);
    auto bob = join(u"bob"_s, options);
    ASSERT_TRUE(ann && bob);
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    PublicationPtr camera;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto peer = bob->participantByIdentity(u"ann"_s);
            camera = peer ? peer->publicationBySource(TrackSource::Camera) : nullptr;
            return camera && camera->track && camera->track->frames() &&
                   !camera->track->frames()->latest().isNull();
        },
        20000));
    const auto frames = camera->track->frames();
    EXPECT_EQ(frames->latest().size(), QSize(640, 360));

    const auto own = std::dynamic_pointer_cast<LocalTrack>(
        ann->localParticipant()->publicationBySource(TrackSource::Camera)->track);
    CameraCaptureOptions p720;
    p720.resolution = {1280, 720};
    p720.encoding = {30, 1'700'000};
    const auto restarted = QCoro::waitFor(own->restartCameraTrack(p720));
    ASSERT_TRUE(restarted.has_value()) << restarted.error().message.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames->latest().size() == QSize(1280, 720); }, 10000))
        << "last frame: " << frames->latest().width() << "x" << frames->latest().height();
    const auto &asked = std::get<CameraCaptureOptions>(own->captureOptions());
    EXPECT_EQ(asked.encoding, (VideoEncoding{30, 1'700'000}));
    EXPECT_EQ(bob->participantByIdentity(u"ann"_s)->publicationBySource(TrackSource::Camera),
              camera);

    // Straight after a restart, as a person quitting would: nothing may wait on the device.
    CameraCaptureOptions p240;
    p240.resolution = {320, 240};
    p240.encoding = {15, 140'000};
    EXPECT_TRUE(QCoro::waitFor(own->restartCameraTrack(p240)).has_value());
    ann.reset();
    bob.reset();
    own->stop();
    EXPECT_FALSE(QCoro::waitFor(own->restartCameraTrack(p720)).has_value())
        << "a stopped track cannot restart";
}

} // namespace

namespace {

// The test cameras draw different pictures: the ball on black, then colour bars.
TEST_F(LiveKitVideoTest, ASwitchedCameraKeepsItsTrackAndTheOtherRoomSeesTheNewPicture)
{
    RoomOptions options;
    options.defaultCameraCapture.resolution = {640, 360};
    auto ann = join(u"ann"_s, options);
    auto bob = join(u"bob"_s, options);
    ASSERT_TRUE(ann && bob);
    RoomEventRecorder bobEvents(*bob);
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    ASSERT_TRUE(QCoro::waitFor(ann->setMicrophoneEnabled(true)).has_value());
    PublicationPtr camera;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto peer = bob->participantByIdentity(u"ann"_s);
            camera = peer ? peer->publicationBySource(TrackSource::Camera) : nullptr;
            return camera && camera->track && camera->track->frames();
        },
        20000));
    const auto frames = camera->track->frames();
    const auto cornerGray = [&] {
        const QImage frame = frames->latest();
        return frame.isNull() ? -1 : qGray(frame.pixel(20, 20));
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return cornerGray() >= 0; }, 10000));
    EXPECT_LT(cornerGray(), 60);

    const auto own = [&](TrackSource source) {
        return std::dynamic_pointer_cast<LocalTrack>(
            ann->localParticipant()->publicationBySource(source)->track);
    };
    const QString sid = own(TrackSource::Camera)->sid();
    const auto switched =
        QCoro::waitFor(own(TrackSource::Camera)->switchDevice(kSecondTestCamera.toString()));
    ASSERT_TRUE(switched.has_value()) << switched.error().message.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return cornerGray() > 150; }, 5000));
    EXPECT_GE(kelvara::testing::steadyFrameRate(*frames), 25.0);
    EXPECT_EQ(frames->latest().size(), QSize(640, 360));
    EXPECT_EQ(own(TrackSource::Camera)->sid(), sid);
    EXPECT_EQ(own(TrackSource::Camera)->deviceId(), kSecondTestCamera.toString());
    EXPECT_EQ(bob->participantByIdentity(u"ann"_s)->publicationBySource(TrackSource::Camera),
              camera);

    // The microphone moves the same way: its tone keeps its owner speaking at
    // the other end, which falls silent within about a second of no audio.
    ASSERT_TRUE(bobEvents.waitFor(u"ActiveSpeakersChanged(speakers: [ann])"_s, 10000));
    const auto microphone = own(TrackSource::Microphone);
    ASSERT_TRUE(
        QCoro::waitFor(microphone->switchDevice(kSecondTestMicrophone.toString())).has_value());
    EXPECT_EQ(microphone->deviceId(), kSecondTestMicrophone.toString());
    // Longer than the silence that ends speaking there: a switch that lost the tone shows.
    QTest::qWait(2500);
    EXPECT_TRUE(bob->participantByIdentity(u"ann"_s)->speaking);
    EXPECT_FALSE(bobEvents.has(u"TrackUnpublished"_s));
}

} // namespace

namespace {

// A plain window of one colour, for screen-share captures.
std::unique_ptr<QWidget> colouredWindow(const QString &title, QColor colour, QPoint at)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, colour);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->setGeometry(QRect(at, QSize(320, 180)));
    window->show();
    return window;
}

// Needs an X server: QT_QPA_PLATFORM=xcb under Xvfb.
TEST_F(LiveKitVideoTest, AScreenShareMovesToAnotherWindowWhileShared)
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        GTEST_SKIP() << "no X11 display";
    const auto red = colouredWindow(u"Red plan"_s, Qt::red, {0, 0});
    const auto green = colouredWindow(u"Green plan"_s, Qt::green, {400, 0});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(red.get()) &&
                QTest::qWaitForWindowExposed(green.get()));
    SystemMediaEngine devices({}); // the real X11 windows, not the synthetic sources
    auto ann = devices.createRoom({});
    auto bob = devices.createRoom({});
    ASSERT_TRUE(QCoro::waitFor(ann->connect(sfu.url(), sfu.token(kRoom, u"ann"_s))).has_value());
    ASSERT_TRUE(QCoro::waitFor(bob->connect(sfu.url(), sfu.token(kRoom, u"bob"_s))).has_value());
    ScreenShareCaptureOptions share;
    share.sourceId = u"window:"_s + QString::number(red->winId());
    ASSERT_TRUE(QCoro::waitFor(ann->setScreenShareEnabled(true, share)).has_value());

    std::shared_ptr<VideoFrameSource> frames;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto peer = bob->participantByIdentity(u"ann"_s);
            const auto screen =
                peer ? peer->publicationBySource(TrackSource::ScreenShareVideo) : nullptr;
            frames = screen && screen->track ? screen->track->frames() : nullptr;
            return frames && !frames->latest().isNull();
        },
        10000));
    const auto centre = [&] {
        return frames->latest().pixelColor(frames->latest().rect().center());
    };
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return centre().red() > 150 && centre().green() < 100; }, 5000));

    const auto own = std::dynamic_pointer_cast<LocalTrack>(
        ann->localParticipant()->publicationBySource(TrackSource::ScreenShareVideo)->track);
    const auto moved =
        QCoro::waitFor(own->switchDevice(u"window:"_s + QString::number(green->winId())));
    ASSERT_TRUE(moved.has_value()) << moved.error().message.toStdString();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return centre().green() > 150 && centre().red() < 100; }, 5000));
}

} // namespace

namespace {

TEST_F(LiveKitVideoTest, AGridOfSyntheticPublishersArrivesAsDecodedTiles)
{
    auto viewer = join(u"viewer"_s);
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(
        sfu.control(u"/rooms/standup/synthetic"_s, {{u"identity"_s, u"tile"_s}, {u"count"_s, 9}}));

    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            int showing = 0;
            for (const auto &participant : viewer->remoteParticipants()) {
                const auto camera = participant->publicationBySource(TrackSource::Camera);
                showing += camera && camera->track && !camera->track->frames()->latest().isNull();
            }
            return showing == 9;
        },
        15000));
    EXPECT_EQ(viewer->remoteParticipants().size(), 9);
    EXPECT_EQ(viewer->remoteParticipants()[0]
                  ->publicationBySource(TrackSource::Camera)
                  ->track->frames()
                  ->latest()
                  .size(),
              QSize(640, 360));
}

// The largest receive buffer of this process's UDP sockets, in bytes as the system counts them.
int largestUdpReceiveBuffer()
{
    int largest = 0;
    for (const QString &fd : QDir(u"/proc/self/fd"_s).entryList(QDir::Files | QDir::System)) {
        int type = 0;
        int size = 0;
        socklen_t length = sizeof type;
        if (getsockopt(fd.toInt(), SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_DGRAM)
            continue;
        length = sizeof size;
        if (getsockopt(fd.toInt(), SOL_SOCKET, SO_RCVBUF, &size, &length) == 0)
            largest = std::max(largest, size);
    }
    return largest;
}

// Every received stream comes on the subscriber's one socket, and key frames of many tiles
// can come at once: with the system's default buffer (about 200 kB) a busy machine dropped
// such bursts, and a tile that lost a packet stayed still until its next key frame (3 frames
// a second of 30 at 25 tiles). The socket in use asks for more, as much as the system allows.
TEST_F(LiveKitVideoTest, TheReceivingSocketHoldsABurstOfKeyFramesOfManyTiles)
{
    QFile limit(u"/proc/sys/net/core/rmem_max"_s);
    ASSERT_TRUE(limit.open(QIODevice::ReadOnly));
    const int allowed = limit.readAll().trimmed().toInt(); // the system reports twice as much
    auto viewer = join(u"viewer"_s);
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(sfu.control(u"/rooms/standup/synthetic"_s, {{u"identity"_s, u"tile"_s}}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto tile = viewer->participantByIdentity(u"tile"_s);
            const auto camera = tile ? tile->publicationBySource(TrackSource::Camera) : nullptr;
            return camera && camera->track && !camera->track->frames()->latest().isNull();
        },
        15000));
    EXPECT_GE(largestUdpReceiveBuffer(), std::min(2 * allowed, 4 * 1024 * 1024));
}

// Unsubscribing lets the track go at once; asking again subscribes anew and the frames return.
TEST_F(LiveKitVideoTest, AnUnsubscribedCameraIsLetGoAndComesBackWhenAskedAgain)
{
    auto viewer = join(u"viewer"_s);
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(sfu.control(u"/rooms/standup/synthetic"_s, {{u"identity"_s, u"tile"_s}}));
    const auto camera = [&]() -> PublicationPtr {
        const auto tile = viewer->participantByIdentity(u"tile"_s);
        return tile ? tile->publicationBySource(TrackSource::Camera) : nullptr;
    };
    const auto showing = [&] {
        const auto publication = camera();
        return publication && publication->track &&
               !publication->track->frames()->latest().isNull();
    };
    const auto subscriptionsAtServer = [&] {
        const auto listed = sfu.control(u"/rooms/standup/participants"_s, {}, "GET");
        for (const auto &entry : listed ? listed->array() : QJsonArray())
            if (entry[u"identity"_s].toString() == u"viewer"_s)
                return int(entry[u"subscriptions"_s].toArray().size());
        return -1;
    };
    ASSERT_TRUE(QTest::qWaitFor(showing, 15000));

    ASSERT_TRUE(QCoro::waitFor(viewer->setSubscribed(camera(), false)).has_value());
    EXPECT_FALSE(camera()->subscribed);
    EXPECT_FALSE(camera()->track);
    EXPECT_TRUE(QTest::qWaitFor([&] { return subscriptionsAtServer() == 0; }, 5000));

    ASSERT_TRUE(QCoro::waitFor(viewer->setSubscribed(camera(), true)).has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return subscriptionsAtServer() == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(showing, 15000)) << "the frames come again";
    EXPECT_TRUE(camera()->subscribed);
}

// The view tells the track its size: frames arrive made for it and are drawn as they
// are; a hidden view gets none.
TEST_F(LiveKitVideoTest, AReceivedTileComesAtItsViewsSizeAndStopsWhileHidden)
{
    auto viewer = join(u"viewer"_s);
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(sfu.control(u"/rooms/standup/synthetic"_s, {{u"identity"_s, u"tile"_s}}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto tile = viewer->participantByIdentity(u"tile"_s);
            const auto camera = tile ? tile->publicationBySource(TrackSource::Camera) : nullptr;
            return camera && camera->track && !camera->track->frames()->latest().isNull();
        },
        15000));
    const auto track =
        viewer->participantByIdentity(u"tile"_s)->publicationBySource(TrackSource::Camera)->track;
    const auto &frames = *track->frames();

    VideoView view;
    view.setTrack(track);
    struct Case {
        QSize view;
        QSize frame;
    };
    for (const auto &c : {Case{{320, 180}, {320, 180}}, Case{{200, 200}, {200, 112}},
                          Case{{1280, 720}, {1280, 720}}}) {
        SCOPED_TRACE(c.view.width());
        view.resize(c.view);
        view.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return frames.latest().size() == c.frame; }, 5000))
            << frames.latest().width() << "x" << frames.latest().height();
        const quint64 painted = view.paintedFrames();
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.paintedFrames() > painted + 2; }, 5000));
        EXPECT_EQ(view.frameRect().size(), QSizeF(c.frame));
    }

    view.hide();
    EXPECT_TRUE(kelvara::testing::staysStill(frames));
    const quint64 hidden = frames.framesPushed();
    view.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames.framesPushed() > hidden + 10; }, 5000));
    // Without a view the track shows its own size again.
    view.setTrack(nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frames.latest().size() == QSize(640, 360); }, 5000));
}

CameraCaptureOptions smallCamera()
{
    CameraCaptureOptions options;
    options.resolution = {160, 90};
    return options;
}

// A camera whose pipeline is a plain GStreamer description, to make it fail.
class DescribedCamera final : public LocalTrack {
public:
    explicit DescribedCamera(QString description)
        : LocalTrack(TrackSource::Camera, smallCamera())
        , m_description(std::move(description))
    {
    }
    void stop() override { markStopped(); }
    [[nodiscard]] QString captureDescription() const override { return m_description; }

private:
    QString m_description;
};

TEST_F(LiveKitVideoTest, ACameraThatCannotOpenIsRefusedAndOneThatFailsLaterEndsTheRoom)
{
    auto ann = join(u"ann"_s);
    ASSERT_TRUE(ann);
    RoomEventRecorder events(*ann);

    const auto refused = QCoro::waitFor(ann->publishTrack(
        std::make_shared<DescribedCamera>(u"v4l2src device=/dev/kelvara-no-camera"_s), {}));
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().code, MediaError::Code::DeviceUnavailable);
    // A round trip to the server after the refusal: the room still answers.
    const QString probe = u"{\"probe\":1}"_s;
    ASSERT_TRUE(QCoro::waitFor(ann->setLocalMetadata(probe)).has_value());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto own = ann->localParticipant();
            return own && own->metadata == probe;
        },
        kelvara::testing::kStateWaitMs))
        << events.texts().join(u"\n"_s).toStdString();
    EXPECT_EQ(ann->connectionState(), ConnectionState::Connected)
        << events.texts().join(u"\n"_s).toStdString();

    // identity fails the stream after some buffers, as a camera unplugged mid-call does.
    const auto published = QCoro::waitFor(ann->publishTrack(
        std::make_shared<DescribedCamera>(u"videotestsrc is-live=true ! identity error-after=15"_s),
        {}));
    ASSERT_TRUE(published.has_value()) << published.error().message.toStdString();
    ASSERT_TRUE(events.waitFor(u"RoomDisconnected"_s, 10000))
        << events.texts().join(u"\n"_s).toStdString();
    const auto *ended = events.first<RoomDisconnected>();
    if (!ended || !ended->error)
        GTEST_FAIL() << "the room ended without an error";
    EXPECT_TRUE(ended->error->message.startsWith(u"identity"_s))
        << ended->error->message.toStdString();
    EXPECT_EQ(ann->connectionState(), ConnectionState::Disconnected);
}

} // namespace

namespace {

// The loudest sample the peer heard from that identity since the last look.
int loudestAt(RtcNodePeer &node, const QString &identity)
{
    return node.trackOf(identity, u"audio"_s).value(u"peak"_s).toInt();
}

// Ann publishes a microphone and nothing else.
TEST_F(LiveKitAudioTest, AMicrophoneAloneIsHeardAndMakesItsOwnerTheActiveSpeaker)
{
    RtcNodePeer node;
    ASSERT_TRUE(node.isReady()) << node.whyNotReady().toStdString();
    ASSERT_TRUE(node.call(u"connect"_s, {{u"url"_s, sfu.url().toString()},
                                         {u"token"_s, sfu.token(kRoom, u"node"_s)}}))
        << node.lastError().toStdString();
    auto ann = join(u"ann"_s);
    auto bob = join(u"bob"_s);
    ASSERT_TRUE(ann && bob);
    RoomEventRecorder bobEvents(*bob);

    const auto published = QCoro::waitFor(ann->setMicrophoneEnabled(true));
    ASSERT_TRUE(published.has_value()) << published.error().message.toStdString();
    ASSERT_TRUE(bobEvents.waitFor(u"TrackSubscribed(participant: ann, publication: "_s, 10000));
    EXPECT_TRUE(bobEvents.first<TrackSubscribed>()->publication->source == TrackSource::Microphone);
    // The tone's level travels in the audio-level header; the server names the speaker.
    ASSERT_TRUE(bobEvents.waitFor(u"ActiveSpeakersChanged(speakers: [ann])"_s, 10000));
    EXPECT_TRUE(bob->participantByIdentity(u"ann"_s)->speaking);
    // The tone itself is decoded at the other end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return loudestAt(node, u"ann"_s) > 1000; }, 10000))
        << "the peer does not hear ann";
}

// A switch to a device that is not there fails, muted or not, and the microphone
// keeps its own device: once on, the peer hears it.
TEST_F(LiveKitAudioTest, AMicrophoneRefusesADeviceThatIsNotThereAndKeepsItsOwn)
{
    RtcNodePeer node;
    ASSERT_TRUE(node.isReady()) << node.whyNotReady().toStdString();
    ASSERT_TRUE(node.call(u"connect"_s, {{u"url"_s, sfu.url().toString()},
                                         {u"token"_s, sfu.token(kRoom, u"node"_s)}}))
        << node.lastError().toStdString();
    auto ann = join(u"ann"_s);
    ASSERT_TRUE(ann);
    ASSERT_TRUE(QCoro::waitFor(ann->setMicrophoneEnabled(true)).has_value());
    const auto microphone = std::dynamic_pointer_cast<LocalTrack>(
        ann->localParticipant()->publicationBySource(TrackSource::Microphone)->track);
    ASSERT_TRUE(microphone);
    const QString device = microphone->deviceId();
    for (const bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "muted" : "on");
        ASSERT_TRUE(QCoro::waitFor(ann->setMicrophoneEnabled(!muted)).has_value());
        const auto switched = QCoro::waitFor(microphone->switchDevice(u"no-such-microphone"_s));
        ASSERT_FALSE(switched.has_value());
        EXPECT_EQ(switched.error().code, MediaError::Code::DeviceUnavailable);
        EXPECT_EQ(microphone->deviceId(), device);
        ASSERT_TRUE(QCoro::waitFor(ann->setMicrophoneEnabled(true)).has_value());
        EXPECT_TRUE(QTest::qWaitFor([&] { return loudestAt(node, u"ann"_s) > 1000; }, 10000))
            << "the peer does not hear ann";
    }
    EXPECT_EQ(ann->connectionState(), ConnectionState::Connected);
}

} // namespace

namespace {

// A media server that hangs with its sockets open says nothing: only unanswered pings show it.
// Pings run on every session, so the hang is noticed after a resume too, and after a resume
// that such a hang itself caused; once the server runs again the room is back and media flows.
// A hang past the server's ICE consent (30 s after the last answer) ends its side of the peer
// connections: it asks for a full rejoin, and the room's tracks come back on new ones.
TEST_F(LiveKitHungServerTest, AHungServerIsNoticedByItsPingsAfterAResumeAndTheRoomComesBack)
{
    // A ping is due within the interval, its pong within the timeout; the rest is slack.
    constexpr int kNoticeWithinMs = (kPing.interval + kPing.timeout) * 1000 + 3000;
    struct Hang {
        const char *name;
        int forMs; // at least; the stop lasts until the room noticed it in any case
    };
    auto ann = join(u"ann"_s);
    auto bob = join(u"bob"_s);
    ASSERT_TRUE(ann && bob);
    ASSERT_TRUE(sfu.control(u"/rooms/standup/synthetic"_s, {{u"identity"_s, u"tile"_s}}));
    ASSERT_TRUE(QCoro::waitFor(ann->setCameraEnabled(true)).has_value());
    const auto framesOf = [](const MediaRoom &room,
                             const QString &identity) -> std::shared_ptr<VideoFrameSource> {
        const auto peer = room.participantByIdentity(identity);
        const auto camera = peer ? peer->publicationBySource(TrackSource::Camera) : nullptr;
        return camera && camera->track ? camera->track->frames() : nullptr;
    };
    // Whether frames of identity's camera came to room since this was made, on whichever
    // track the camera has by then: a rejoin brings new ones.
    const auto framesSinceNow = [&](const MediaRoom &room, const QString &identity) {
        auto before = framesOf(room, identity);
        const quint64 counted = before ? before->framesPushed() : 0;
        return [&room, identity, before, counted, framesOf] {
            const auto now = framesOf(room, identity);
            return now && now->framesPushed() > (now == before ? counted : 0) + 10;
        };
    };
    // What ann receives and what she sends.
    const auto mediaFlows = [&] {
        const auto received = framesSinceNow(*ann, u"tile"_s);
        const auto sent = framesSinceNow(*bob, u"ann"_s);
        return QTest::qWaitFor([&] { return received() && sent(); }, 20000);
    };
    ASSERT_TRUE(mediaFlows());

    RoomEventRecorder events(*ann);
    ASSERT_TRUE(sfu.control(u"/rooms/standup/participants/ann/drop-socket"_s));
    ASSERT_TRUE(events.waitFor(u"RoomReconnected"_s, 8000));

    for (const Hang &hang : {Hang{"until noticed", 0}, Hang{"past the ICE consent", 33000}}) {
        SCOPED_TRACE(hang.name);
        events.clear();
        QElapsedTimer stopped;
        stopped.start();
        sfu.stop();
        const bool noticed = events.waitFor(u"RoomReconnecting"_s, kNoticeWithinMs);
        if (noticed && stopped.elapsed() < hang.forMs)
            QTest::qWait(static_cast<int>(hang.forMs - stopped.elapsed()));
        sfu.resume();
        ASSERT_TRUE(noticed) << "no notice of the hung server: "
                             << events.texts().join(u", "_s).toStdString();
        ASSERT_TRUE(events.waitFor(u"RoomReconnected"_s, 20000))
            << events.texts().join(u", "_s).toStdString();
        EXPECT_TRUE(mediaFlows()) << events.texts().join(u", "_s).toStdString();
        EXPECT_EQ(ann->connectionState(), ConnectionState::Connected);
        EXPECT_FALSE(events.has(u"RoomDisconnected"_s));
    }
}

} // namespace
