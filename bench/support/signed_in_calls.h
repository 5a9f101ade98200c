#pragma once

#include "local_backend.h"
#include "protocol/backend/grpc/grpc_channel_clients.h"
#include "protocol/backend/grpc/grpc_server_error_mapper.h"

#include <QString>

#include <memory>

namespace kelvara::testing {
class SignedInSession;
} // namespace kelvara::testing

namespace kelvara::bench {

// The application's gRPC clients pointed at the local backend in plain loopback, signed in for
// good as one seeded user, and the call wrapper over them.
class SignedInCalls {
public:
    SignedInCalls(const backend::BackendAddresses &addresses, const char *token,
                  const char *validationKey);
    ~SignedInCalls();
    SignedInCalls(const SignedInCalls &) = delete;
    SignedInCalls &operator=(const SignedInCalls &) = delete;

    protocol::GrpcChannelClients &clients() { return m_clients; }
    protocol::ServerErrorMapper &calls() { return *m_calls; }
    // Empty unless the clients could not be set up.
    [[nodiscard]] QString error() const { return m_error; }

private:
    protocol::GrpcChannelClients m_clients;
    std::unique_ptr<testing::SignedInSession> m_session;
    std::unique_ptr<protocol::ServerErrorMapper> m_calls;
    QString m_error;
};

} // namespace kelvara::bench
