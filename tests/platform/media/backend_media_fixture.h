#pragma once

#include "grpc/default_grpc_services.h"
#include "media/media_server_link.h"
#include "support/backend_fixture.h"
#include "test_sfu.h"

#include "kelvara/v1/room_manager_service.grpc.pb.h"
#include "kelvara/v1/room_service.grpc.pb.h"

#include <QJsonObject>
#include <QString>

#include <grpcpp/grpcpp.h>

#include <memory>
#include <string>

namespace kelvara::testing {

// Who calls the backend: a bearer token and, for marketplace users, the validation key.
struct BackendAccount {
    const char *token;
    const char *validationKey;
};
inline constexpr BackendAccount kAlice{backend::seed::aliceToken,
                                       backend::seed::aliceValidationKey};
inline constexpr BackendAccount kBob{backend::seed::bobToken, backend::seed::bobValidationKey};
inline constexpr BackendAccount kGina{backend::seed::guestToken, ""};

// What a media token says (its JWT claims), unchecked.
QJsonObject claimsOf(const std::string &token);

// The local backend with the test media server behind GetRoomToken and the moderation
// methods; clients reach both over loopback sockets.
class BackendMediaFixture : public BackendFixture {
protected:
    bool useTls() const override { return false; }
    void configure(backend::LocalBackend &backend) override;
    void SetUp() override;

    static std::unique_ptr<grpc::ClientContext> as(const BackendAccount &account);
    // JoinRoom, then GetRoomToken's token (empty after a refused call, which fails the test).
    std::string mediaToken(const BackendAccount &account, const std::string &roomId,
                           const std::string &displayName = {});
    [[nodiscard]] QString signalUrl() const { return QString::fromStdString(link->signalUrl()); }

    TestSfu sfu;
    backend::GrpcBackendHandles handles;
    std::shared_ptr<backend::MediaServerLink> link;
    std::unique_ptr<v1::RoomService::Stub> rooms;
    std::unique_ptr<v1::RoomManagerService::Stub> manager;
};

} // namespace kelvara::testing
