/*
 * Puts a test media server behind the local backend and gives tests gRPC stubs to reach it.
 * configure() builds one link from the server's access data and shares it between the fixture and
 * the backend's state, so a test that works on link works on the backend's own. SetUp() then opens
 * one channel for both stubs, and mediaToken() uses them to fetch the token a media client
 * connects with.
 */
#include "backend_media_fixture.h"

#include <QByteArray>
#include <QJsonDocument>

namespace kelvara::testing {

void BackendMediaFixture::configure(backend::LocalBackend &backend)
{
    // ASSERT_TRUE returns from this method alone, so without a running server link stays null.
    ASSERT_TRUE(sfu.isRunning()) << sfu.whyNotRunning().toStdString();
    handles = backend::addDefaultGrpcServices(backend);
    link = std::make_shared<backend::MediaServerLink>(sfu.access());
    handles.state->mediaServer = link;
}

void BackendMediaFixture::SetUp()
{
    BackendFixture::SetUp();
    const auto channel =
        grpc::CreateChannel(addresses().grpcTarget(), grpc::InsecureChannelCredentials());
    rooms = v1::RoomService::NewStub(channel);
    manager = v1::RoomManagerService::NewStub(channel);
}

std::unique_ptr<grpc::ClientContext> BackendMediaFixture::as(const BackendAccount &account)
{
    auto context = std::make_unique<grpc::ClientContext>();
    context->AddMetadata("authorization", std::string("Bearer ") + account.token);
    // The key must point to a string, since its first character is read; an empty one sends no
    // header.
    if (*account.validationKey)
        context->AddMetadata("zqx-validation-key", account.validationKey);
    // The deadline is absolute and counts from here, so make a fresh context right before its
    // call; gRPC allows one call per context.
    context->set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(5));
    return context;
}

std::string BackendMediaFixture::mediaToken(const BackendAccount &account,
                                            const std::string &roomId,
                                            const std::string &displayName)
{
    v1::JoinRoomRequest join;
    join.set_roomid(roomId);
    v1::JoinRoomResponse joined;
    const auto joinStatus = rooms->JoinRoom(as(account).get(), join, &joined);
    EXPECT_TRUE(joinStatus.ok()) << joinStatus.error_message();
    v1::GetRoomTokenRequest request;
    request.set_roomid(roomId);
    request.set_devicetype(v1::PARTICIPANT_DEVICE_TYPE_DESKTOP);
    request.set_displayname(displayName);
    v1::GetRoomTokenResponse reply;
    const auto status = manager->GetRoomToken(as(account).get(), request, &reply);
    EXPECT_TRUE(status.ok()) << status.error_message();
    return reply.roomtoken();
}

QJsonObject claimsOf(const std::string &token)
{
    const auto parts = QByteArray::fromStdString(token).split('.');
    // A signed JWT is header.payload.signature, so any other count of parts gives an empty object,
    // as does a payload that is no JSON object.
    if (parts.size() != 3)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromBase64(parts[1], QByteArray::Base64UrlEncoding))
        .object();
}

} // namespace kelvara::testing
