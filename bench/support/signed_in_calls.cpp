#include "signed_in_calls.h"

#include "support/loopback_grpc_clients.h"

namespace kelvara::bench {

SignedInCalls::SignedInCalls(const backend::BackendAddresses &addresses, const char *token,
                             const char *validationKey)
    : m_session(std::make_unique<testing::SignedInSession>())
{
    if (const auto ready = testing::setUpLoopbackClients(m_clients, addresses); !ready)
        m_error = toText(ready.error());
    m_clients.authInterceptor().setAuthHeaders(QString::fromLatin1(token),
                                               QString::fromLatin1(validationKey));
    m_calls = std::make_unique<protocol::GrpcServerErrorMapper>(m_clients, *m_session);
}

SignedInCalls::~SignedInCalls()
{
    m_clients.close();
}

} // namespace kelvara::bench
