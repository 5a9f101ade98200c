#pragma once

#include "local_backend.h"
#include "protocol/backend/grpc/backend_clients_setup.h"
#include "protocol/grpc/grpc_clients.h"
#include "protocol/grpc/session_authority.h"

#include <qcoro/qcorotask.h>

namespace kelvara::testing {

// The sign-in side as the call wrapper needs it: signed in (or as `kind` says), no refresh.
class SignedInSession final : public protocol::SessionAuthority {
public:
    SessionKind kind = SessionKind::Marketplace;
    SessionKind sessionKind() const override { return kind; }
    QCoro::Task<RefreshOutcome> refreshTokens() override { co_return RefreshOutcome{false, {}}; }
    QCoro::Task<> signOut(bool) override { co_return; }
};

// Points the application's gRPC clients at every service of the local backend over its plain
// loopback port, with a 10 s deadline a call.
[[nodiscard]] inline FailureOr<Unit>
setUpLoopbackClients(protocol::GrpcClients &clients, const backend::BackendAddresses &at,
                     protocol::CallLogSink log = protocol::debugCallLogSink())
{
    core::ServerConfig config;
    config.userServiceHost = config.roomServiceHost = config.roomManagerHost =
        config.roomHistoryService = config.pollServiceHost = at.host;
    config.userServicePort = config.roomServicePort = config.roomManagerPort =
        config.roomHistoryServicePort = config.pollServicePort = at.grpcPort;
    config.timeoutMilliseconds = 10'000;
    protocol::GrpcCallSettings settings;
    settings.security = protocol::ChannelSecurity::PlainLoopback;
    settings.log = std::move(log);
    return QCoro::waitFor(protocol::setUpBackendClients(clients, config, std::move(settings)));
}

} // namespace kelvara::testing
