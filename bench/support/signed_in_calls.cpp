#include "signed_in_calls.h"

#include "protocol/backend/grpc/backend_clients_setup.h"
#include "protocol/grpc/session_authority.h"

#include <qcoro/qcorotask.h>

namespace kelvara::bench {

// Signed in for good: the benchmarks' calls never meet an expired token.
class SignedInCalls::Session final : public protocol::SessionAuthority {
public:
    SessionKind sessionKind() const override { return SessionKind::Marketplace; }
    QCoro::Task<RefreshOutcome> refreshTokens() override { co_return RefreshOutcome{false, {}}; }
    QCoro::Task<> signOut(bool) override { co_return; }
};

SignedInCalls::SignedInCalls(const backend::BackendAddresses &addresses, const char *token,
                             const char *validationKey)
    : m_session(std::make_unique<Session>())
{
    core::ServerConfig config;
    config.userServiceHost = config.roomServiceHost = config.roomManagerHost =
        config.roomHistoryService = config.pollServiceHost = addresses.host;
    config.userServicePort = config.roomServicePort = config.roomManagerPort =
        config.roomHistoryServicePort = config.pollServicePort = addresses.grpcPort;
    config.timeoutMilliseconds = 10'000;
    protocol::GrpcCallSettings settings;
    settings.security = protocol::ChannelSecurity::PlainLoopback;
    const auto ready = QCoro::waitFor(protocol::setUpBackendClients(m_clients, config, settings));
    if (!ready)
        m_error = toText(ready.error());
    m_clients.authInterceptor().setAuthHeaders(QString::fromLatin1(token),
                                               QString::fromLatin1(validationKey));
    m_calls = std::make_unique<protocol::GrpcServerErrorMapper>(m_clients, *m_session);
}

SignedInCalls::~SignedInCalls() { m_clients.close(); }

} // namespace kelvara::bench
