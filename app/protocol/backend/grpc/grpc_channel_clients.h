#pragma once

#include "protocol/grpc/grpc_clients.h"

#include <memory>

namespace kelvara::protocol {

// The clients over gRPC channels. The session metadata is the clients' own, or one shared
// with the sign-in that is made before the backend module is loaded.
class GrpcChannelClients final : public GrpcClients {
public:
    GrpcChannelClients();
    explicit GrpcChannelClients(GrpcAuthInterceptor &session);
    ~GrpcChannelClients() override;

    using GrpcClients::createGrpcClients;
    void createGrpcClients(const core::ServerConfig &config, GrpcCallSettings settings) override;
    [[nodiscard]] bool isReady() const override;
    [[nodiscard]] bool hasChannels() const override;
    GrpcAuthInterceptor &authInterceptor() override { return *m_authInterceptor; }
    void close() override;
    QCoro::Task<grpc::Status> invoke(const RpcDescriptor &method,
                                     const google::protobuf::Message &request,
                                     google::protobuf::Message &response) override;

private:
    struct State;

    std::unique_ptr<GrpcAuthInterceptor> m_ownInterceptor;
    GrpcAuthInterceptor *m_authInterceptor;
    std::unique_ptr<State> m_state;
};

} // namespace kelvara::protocol
