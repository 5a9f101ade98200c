#include "grpc/default_grpc_services.h"
#include "media/media_server_link.h"
#include "platform/media/in_process/in_process_media_engine.h"
#include "platform/media/in_process/in_process_media_hub.h"
#include "platform/media/livekit/livekit_media_room.h"
#include "room_event_recorder.h"
#include "support/backend_fixture.h"
#include "test_sfu.h"

#include "kelvara/v1/room_manager_service.grpc.pb.h"
#include "kelvara/v1/room_service.grpc.pb.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <grpcpp/grpcpp.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;
using kelvara::testing::RoomEventRecorder;
namespace seed = kelvara::backend::seed;
namespace v1 = kelvara::v1;

namespace {

struct Account {
    const char *token;
    const char *validationKey;
};
constexpr Account kAlice{seed::aliceToken, seed::aliceValidationKey};
constexpr Account kBob{seed::bobToken, seed::bobValidationKey};

// The local backend with the test media server behind GetRoomToken and the
// moderation methods; clients reach both over loopback sockets.
class BackendRoomTokenTest : public kelvara::testing::BackendFixture {
protected:
    bool useTls() const override { return false; }
    void configure(kelvara::backend::LocalBackend &backend) override
    {
        ASSERT_TRUE(sfu.isRunning()) << sfu.whyNotRunning().toStdString();
        handles = kelvara::backend::addDefaultGrpcServices(backend);
        link = std::make_shared<kelvara::backend::MediaServerLink>(sfu.access());
        handles.state->mediaServer = link;
    }
    void SetUp() override
    {
        BackendFixture::SetUp();
        const auto channel =
            grpc::CreateChannel(addresses().grpcTarget(), grpc::InsecureChannelCredentials());
        rooms = v1::RoomService::NewStub(channel);
        manager = v1::RoomManagerService::NewStub(channel);
        engine.setDevices({{u"mic"_s, u"Mic"_s, kAudioInputKind, {}}});
    }

    static std::unique_ptr<grpc::ClientContext> as(const Account &account)
    {
        auto context = std::make_unique<grpc::ClientContext>();
        context->AddMetadata("authorization", std::string("Bearer ") + account.token);
        context->AddMetadata("zqx-validation-key", account.validationKey);
        context->set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(5));
        return context;
    }

    // JoinRoom, GetRoomToken, then a media room connected with that token.
    std::unique_ptr<LiveKitMediaRoom> enter(const Account &account, const std::string &displayName)
    {
        v1::JoinRoomRequest join;
        join.set_roomid(seed::freeRoom);
        v1::JoinRoomResponse joined;
        EXPECT_TRUE(rooms->JoinRoom(as(account).get(), join, &joined).ok());
        v1::GetRoomTokenRequest request;
        request.set_roomid(seed::freeRoom);
        request.set_devicetype(v1::PARTICIPANT_DEVICE_TYPE_DESKTOP);
        request.set_displayname(displayName);
        v1::GetRoomTokenResponse reply;
        const auto status = manager->GetRoomToken(as(account).get(), request, &reply);
        EXPECT_TRUE(status.ok()) << status.error_message();
        auto room = std::make_unique<LiveKitMediaRoom>(engine, RoomOptions{});
        const QUrl url(QString::fromStdString(link->signalUrl()));
        const auto result =
            QCoro::waitFor(room->connect(url, QString::fromStdString(reply.roomtoken())));
        EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().message.toStdString());
        return room;
    }

    kelvara::testing::TestSfu sfu;
    kelvara::backend::GrpcBackendHandles handles;
    std::shared_ptr<kelvara::backend::MediaServerLink> link;
    std::unique_ptr<v1::RoomService::Stub> rooms;
    std::unique_ptr<v1::RoomManagerService::Stub> manager;
    InProcessMediaHub hub;
    InProcessMediaEngine engine{hub};
};

QJsonObject metadataOf(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

TEST_F(BackendRoomTokenTest, ATokenFromGetRoomTokenJoinsTheMediaRoomAsThatUser)
{
    auto alice = enter(kAlice, "Alice A.");
    ASSERT_EQ(alice->connectionState(), ConnectionState::Connected);
    EXPECT_EQ(alice->name(), QString::fromLatin1(seed::freeRoom));
    const auto self = alice->localParticipant();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->identity, QString::fromLatin1(seed::aliceId));
    EXPECT_EQ(self->name, u"Alice A."_s);
    const auto meta = metadataOf(self->metadata);
    EXPECT_EQ(meta.value(u"displayName"_s).toString(), u"Alice A."_s);
    EXPECT_EQ(meta.value(u"deviceType"_s).toString(), u"PARTICIPANT_DEVICE_TYPE_DESKTOP"_s);
    EXPECT_TRUE(
        meta.value(u"permissions"_s).toArray().contains(u"ROOM_PERMISSION_MODERATE_ROOM"_s));
    EXPECT_FALSE(meta.value(u"guest"_s).toBool());

    const auto listed = sfu.control(
        u"/rooms/"_s + QString::fromLatin1(seed::freeRoom) + u"/participants"_s, {}, "GET");
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->array().size(), 1);
    EXPECT_EQ(listed->array()[0].toObject().value(u"identity"_s).toString(),
              QString::fromLatin1(seed::aliceId));
}

TEST_F(BackendRoomTokenTest, ModerationReachesTheMediaRoom)
{
    auto alice = enter(kAlice, "Alice");
    auto bob = enter(kBob, "Bob");
    RoomEventRecorder bobEvents(*bob);
    ASSERT_TRUE(QCoro::waitFor(bob->setMicrophoneEnabled(true)).has_value());
    const auto microphone = bob->localParticipant()->publicationBySource(TrackSource::Microphone);
    ASSERT_TRUE(microphone);

    // A permission given by the owner lands in bob's metadata.
    v1::GivePermissionsRequest give;
    give.set_roomid(seed::freeRoom);
    give.set_participantid(seed::bobId);
    give.add_permissions(v1::ROOM_PERMISSION_MODERATE_ROOM);
    google::protobuf::Empty empty;
    ASSERT_TRUE(manager->GivePermissions(as(kAlice).get(), give, &empty).ok());
    ASSERT_TRUE(bobEvents.waitFor(
        u"ParticipantMetadataChanged(participant: user-bob, previousMetadata: "_s));
    EXPECT_TRUE(metadataOf(bob->localParticipant()->metadata)
                    .value(u"permissions"_s)
                    .toArray()
                    .contains(u"ROOM_PERMISSION_MODERATE_ROOM"_s));
    EXPECT_EQ(metadataOf(bob->localParticipant()->metadata).value(u"displayName"_s), u"Bob"_s);

    v1::RaiseHandRequest hand;
    hand.set_roomid(seed::freeRoom);
    hand.set_raise(true);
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
    EXPECT_TRUE(microphone->track->isMuted());

    v1::KickParticipantRequest kick;
    kick.set_roomid(seed::freeRoom);
    kick.set_participantid(seed::bobId);
    ASSERT_TRUE(manager->KickParticipant(as(kAlice).get(), kick, &empty).ok());
    ASSERT_TRUE(bobEvents.waitFor(
        u"RoomDisconnected(reason: DisconnectReason.participantRemoved, error: null)"_s));
    EXPECT_EQ(alice->connectionState(), ConnectionState::Connected);
}

} // namespace
