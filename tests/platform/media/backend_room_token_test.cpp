/*
 * Connects the program's own LiveKitMediaRoom, on an in-process media engine, to the test media
 * server with tokens from the backend. enter() takes a user from JoinRoom to a connected room. The
 * tests then compare what the room shows with what the backend was told: who the user is, what
 * moderation does to a connected participant, how long given rights last, and what becomes of a
 * token spoiled on purpose. Moderation goes out over gRPC and is awaited as an event of the room
 * concerned.
 */
#include "backend_media_fixture.h"
#include "platform/media/livekit/livekit_media_room.h"
#include "room_event_recorder.h"
#include "support_media/in_process_media_engine.h"
#include "support_media/in_process_media_hub.h"

#include <QCoroTask>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;
using kelvara::testing::claimsOf;
using kelvara::testing::kAlice;
using kelvara::testing::kBob;
using kelvara::testing::RoomEventRecorder;
namespace seed = kelvara::backend::seed;
namespace v1 = kelvara::v1;

namespace {

// Our own media room on the backend's tokens.
class BackendRoomTokenTest : public kelvara::testing::BackendMediaFixture {
protected:
    // The base comes first, since it makes the link and the stubs that enter() needs.
    void SetUp() override
    {
        BackendMediaFixture::SetUp();
        // One audio input, for the test that switches bob's microphone on.
        engine.setDevices({{u"mic"_s, u"Mic"_s, kAudioInputKind, {}}});
    }

    // JoinRoom, GetRoomToken, then a media room connected with that token.
    std::unique_ptr<LiveKitMediaRoom> enter(const kelvara::testing::BackendAccount &account,
                                            const std::string &displayName)
    {
        const auto token = mediaToken(account, seed::freeRoom, displayName);
        auto room = std::make_unique<LiveKitMediaRoom>(engine, RoomOptions{});
        const QUrl url(QString::fromStdString(link->signalUrl()));
        // waitFor runs an event loop until the coroutine is done, so the connection can make
        // progress while the test stands still here.
        const auto result = QCoro::waitFor(room->connect(url, QString::fromStdString(token)));
        // A failed connection is noted but the room is returned all the same, so a test that
        // depends on it should check connectionState() itself.
        EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().message.toStdString());
        return room;
    }

    // Must stay declared before the engine, which is built from it: members are made in this order
    // and destroyed in reverse, so the hub outlives the engine.
    InProcessMediaHub hub;
    InProcessMediaEngine engine{hub};
};

// Text that is no JSON object gives an empty object, so a lookup in it finds nothing instead of
// failing.
QJsonObject metadataOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Looks at the same join from both ends: first what the client holds about itself, then what the
// media server lists.
TEST_F(BackendRoomTokenTest, ATokenFromGetRoomTokenJoinsTheMediaRoomAsThatUser)
{
    auto alice = enter(kAlice, "Alice A.");
    ASSERT_EQ(alice->connectionState(), ConnectionState::Connected);
    EXPECT_EQ(alice->name(), QString::fromLatin1(seed::freeRoom));
    const auto self = alice->localParticipant();
    // Stops here when there is no local participant, because the lines below read through the
    // pointer.
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->identity, QString::fromLatin1(seed::aliceId));
    EXPECT_EQ(self->name, u"Alice A."_s);
    const auto meta = metadataOf(self->metadata);
    // The display name appears twice, as the participant's name and inside its metadata, and both
    // must carry what was asked for with the token.
    EXPECT_EQ(meta.value(u"displayName"_s).toString(), u"Alice A."_s);
    EXPECT_EQ(meta.value(u"deviceType"_s).toString(), u"PARTICIPANT_DEVICE_TYPE_DESKTOP"_s);
    EXPECT_TRUE(
        meta.value(u"permissions"_s).toArray().contains(u"ROOM_PERMISSION_MODERATE_ROOM"_s));
    EXPECT_FALSE(meta.value(u"guest"_s).toBool());

    // Asks the server directly, so the check does not rest on the client's own idea of being
    // connected.
    const auto listed = sfu.control(
        u"/rooms/"_s + QString::fromLatin1(seed::freeRoom) + u"/participants"_s, {}, "GET");
    if (!listed)
        GTEST_FAIL() << "the server did not list the participants";
    // Exactly one entry: the backend's own work on the room must not show up as a participant.
    ASSERT_EQ(listed->array().size(), 1);
    EXPECT_EQ(listed->array()[0].toObject().value(u"identity"_s).toString(),
              QString::fromLatin1(seed::aliceId));
}

// Runs several kinds of moderation on one connected participant. The kick stands last because it
// ends bob's connection, which the steps before it need.
TEST_F(BackendRoomTokenTest, ModerationReachesTheMediaRoom)
{
    auto alice = enter(kAlice, "Alice");
    auto bob = enter(kBob, "Bob");
    // Attached after bob has joined, so the record starts with what happens to him from here on.
    RoomEventRecorder bobEvents(*bob);
    ASSERT_TRUE(QCoro::waitFor(bob->setMicrophoneEnabled(true)).has_value());
    // Kept for the whole test: its sid names the track to mute, and its track shows the result.
    const auto microphone = bob->localParticipant()->publicationBySource(TrackSource::Microphone);
    ASSERT_TRUE(microphone);

    // A permission given by the owner lands in bob's metadata.
    v1::GivePermissionsRequest give;
    give.set_roomid(seed::freeRoom);
    give.set_participantid(seed::bobId);
    give.add_permissions(v1::ROOM_PERMISSION_MODERATE_ROOM);
    google::protobuf::Empty empty;
    ASSERT_TRUE(manager->GivePermissions(as(kAlice).get(), give, &empty).ok());
    // The awaited text breaks off where the old metadata would follow, so the test need not spell
    // that out.
    ASSERT_TRUE(bobEvents.waitFor(
        u"ParticipantMetadataChanged(participant: user-bob, previousMetadata: "_s));
    EXPECT_TRUE(metadataOf(bob->localParticipant()->metadata)
                    .value(u"permissions"_s)
                    .toArray()
                    .contains(u"ROOM_PERMISSION_MODERATE_ROOM"_s));
    // The new permission must be added to the metadata without losing what the token had put
    // there.
    EXPECT_EQ(metadataOf(bob->localParticipant()->metadata).value(u"displayName"_s), u"Bob"_s);

    v1::RaiseHandRequest hand;
    hand.set_roomid(seed::freeRoom);
    hand.set_raise(true);
    // Needed because the permission has already caused an event with the same text; left in the
    // record, it would end the next wait before the hand is raised.
    bobEvents.clear();
    ASSERT_TRUE(manager->RaiseHand(as(kBob).get(), hand, &empty).ok());
    ASSERT_TRUE(bobEvents.waitFor(
        u"ParticipantMetadataChanged(participant: user-bob, previousMetadata: "_s));
    EXPECT_GT(metadataOf(bob->localParticipant()->metadata).value(u"handRaisedTS"_s).toDouble(), 0);

    v1::MuteParticipantTrackRequest mute;
    mute.set_roomid(seed::freeRoom);
    mute.set_participantid(seed::bobId);
    mute.set_tracksid(microphone->sid.toStdString());
    ASSERT_TRUE(manager->MuteParticipantTrack(as(kAlice).get(), mute, &empty).ok());
    ASSERT_TRUE(bobEvents.waitFor(u"TrackMuted(participant: user-bob"_s));
    // The mute comes from the server, and bob's local track must follow it, not just the event.
    EXPECT_TRUE(microphone->track->isMuted());

    v1::KickParticipantRequest kick;
    kick.set_roomid(seed::freeRoom);
    kick.set_participantid(seed::bobId);
    ASSERT_TRUE(manager->KickParticipant(as(kAlice).get(), kick, &empty).ok());
    ASSERT_TRUE(bobEvents.waitFor(
        u"RoomDisconnected(reason: DisconnectReason.participantRemoved, error: null)"_s));
    // Removing bob must leave the other participant in the room connected.
    EXPECT_EQ(alice->connectionState(), ConnectionState::Connected);
}

// Reads the rights straight from the token's claims, so no media connection is needed. Three
// tokens for bob are compared: before the gift, after it, and after the meeting was closed.
TEST_F(BackendRoomTokenTest, RightsGivenInTheMeetingOutlastJoiningAgainButNotItsEnd)
{
    // The metadata claim is a string that holds JSON itself, so it is decoded once more. A token
    // without it yields an empty array, which contains nothing.
    const auto permissionsIn = [](const std::string &token) {
        return metadataOf(claimsOf(token).value(u"metadata"_s).toString())
            .value(u"permissions"_s)
            .toArray();
    };
    // The starting point must lack the right; otherwise finding it later would prove nothing.
    ASSERT_FALSE(permissionsIn(mediaToken(kBob, seed::freeRoom))
                     .contains(u"ROOM_PERMISSION_MODERATE_ROOM"_s));
    v1::GivePermissionsRequest give;
    give.set_roomid(seed::freeRoom);
    give.set_participantid(seed::bobId);
    give.add_permissions(v1::ROOM_PERMISSION_MODERATE_ROOM);
    google::protobuf::Empty empty;
    ASSERT_TRUE(manager->GivePermissions(as(kAlice).get(), give, &empty).ok());
    // mediaToken() also calls JoinRoom again, so this covers joining a second time and not just a
    // renewed token.
    const auto again = permissionsIn(mediaToken(kBob, seed::freeRoom));
    EXPECT_TRUE(again.contains(u"ROOM_PERMISSION_MODERATE_ROOM"_s));
    // The given right is added to those the room grants anyway and does not replace them.
    EXPECT_TRUE(again.contains(u"ROOM_PERMISSION_SHARE_AUDIO"_s)) << "with the room's own";

    v1::CloseRoomRequest close;
    close.set_roomid(seed::freeRoom);
    ASSERT_TRUE(manager->CloseRoom(as(kAlice).get(), close, &empty).ok());
    // This token belongs to a new meeting, so the right given in the closed one must be gone.
    EXPECT_FALSE(permissionsIn(mediaToken(kBob, seed::freeRoom))
                     .contains(u"ROOM_PERMISSION_MODERATE_ROOM"_s));
}

// Each spoiling is set right before one request. The last request sets none, and its good token
// shows that the setting was used up.
TEST_F(BackendRoomTokenTest, ASpoiledTokenGoesWithTheNextCallOnly)
{
    using kelvara::backend::SpoiledMediaToken;
    const auto spoil = [&](SpoiledMediaToken how) {
        // The lock ends with the lambda, so the mutex is free again when the request that uses the
        // setting is made.
        std::lock_guard lock(handles.state->mutex);
        handles.state->spoilNextMediaToken = how;
    };
    // Unlike enter(), this returns null on a refused connection without failing the test, because
    // one of the tokens is meant to be refused.
    const auto connect = [&](const std::string &token) -> std::unique_ptr<LiveKitMediaRoom> {
        auto room = std::make_unique<LiveKitMediaRoom>(engine, RoomOptions{});
        const auto result =
            QCoro::waitFor(room->connect(QUrl(signalUrl()), QString::fromStdString(token)));
        if (!result)
            return nullptr;
        return room;
    };
    // The media server's token names its room in the video claim; a token that cannot be read
    // gives an empty name.
    const auto roomOf = [](const std::string &token) {
        return claimsOf(token).value(u"video"_s).toObject().value(u"room"_s).toString();
    };

    spoil(SpoiledMediaToken::Empty);
    // The call itself still succeeds, as mediaToken() checks the status; it is just the token in
    // the reply that is empty.
    EXPECT_EQ(mediaToken(kAlice, seed::freeRoom), "");

    spoil(SpoiledMediaToken::Expired);
    const auto expired = mediaToken(kAlice, seed::freeRoom);
    // First makes sure that the token is out of date, so the refusal in the next check has that as
    // its known cause.
    EXPECT_LT(claimsOf(expired).value(u"exp"_s).toInteger(), QDateTime::currentSecsSinceEpoch());
    EXPECT_EQ(connect(expired), nullptr);

    spoil(SpoiledMediaToken::OtherRoom);
    const auto elsewhere = mediaToken(kAlice, seed::freeRoom);
    EXPECT_EQ(roomOf(elsewhere), u"room-free-elsewhere"_s);
    const auto wrongRoom = connect(elsewhere);
    // The server accepts this token, since it is in order apart from its room. A client can notice
    // the mix-up only by the name of the room it lands in.
    ASSERT_NE(wrongRoom, nullptr);
    EXPECT_EQ(wrongRoom->name(), u"room-free-elsewhere"_s);

    // No spoiling is set before this request, so a setting that lasted for more than one token
    // would show here.
    const auto sound = mediaToken(kAlice, seed::freeRoom);
    EXPECT_EQ(roomOf(sound), u"room-free"_s);
    EXPECT_GT(claimsOf(sound).value(u"exp"_s).toInteger(), QDateTime::currentSecsSinceEpoch());
    const auto room = connect(sound);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->name(), u"room-free"_s);
}

} // namespace
