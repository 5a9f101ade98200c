#pragma once

#include "grpc/default_grpc_services.h"
#include "realtime/realtime_server.h"
#include "support/backend_fixture.h"
#include "uploads/chat_uploads.h"

#include <chrono>
#include <memory>
#include <string>

namespace kelvara::testing {

// The local backend with its gRPC services and the real-time server, over plain ws on
// loopback unless a test asks for TLS. Tokens are minted as GetChatInfo and
// GetConnectionToken mint them.
class RealtimeFixture : public BackendFixture {
protected:
    bool useTls() const override { return false; }
    void configure(backend::LocalBackend &backend) override;

    backend::RealtimeServer &server() { return *m_server; }
    backend::ChatUploads &uploads() { return *m_uploads; }
    backend::BackendState &state() { return *m_grpc.state; }
    std::shared_ptr<backend::BackendState> sharedState() { return m_grpc.state; }

    std::string connectionToken(const std::string &user,
                                std::chrono::seconds lifetime = std::chrono::hours(1));
    std::string subscriptionToken(const std::string &user, const std::string &channel,
                                  std::chrono::seconds lifetime = std::chrono::hours(1));
    // The chat of a seeded room, made as its first GetChatInfo makes it.
    int chatOfRoom(const std::string &roomId);

private:
    backend::GrpcBackendHandles m_grpc;
    std::unique_ptr<backend::RealtimeServer> m_server;
    std::unique_ptr<backend::ChatUploads> m_uploads;
};

} // namespace kelvara::testing
