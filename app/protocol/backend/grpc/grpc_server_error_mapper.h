#pragma once

#include "protocol/grpc/server_error_mapper.h"

namespace kelvara::protocol {

// The call wrapper over the gRPC clients, asking the sign-in through one small interface.
class GrpcServerErrorMapper final : public ServerErrorMapper {
public:
    GrpcServerErrorMapper(GrpcClients &clients, SessionAuthority &session)
        : m_clients(clients)
        , m_session(session)
    {
    }

protected:
    QCoro::Task<std::optional<CallError>> run(const RpcDescriptor &method,
                                              const google::protobuf::Message &request,
                                              google::protobuf::Message &response) override;

private:
    // Rules 1-6 for a failed reply; nullopt: UNAUTHENTICATED, which call() handles.
    static std::optional<CallError> mapStatus(const grpc::Status &status);

    GrpcClients &m_clients;
    SessionAuthority &m_session;
};

// The text of a raw gRPC error, as the event log shows it.
[[nodiscard]] QString grpcErrorText(const grpc::Status &status);

} // namespace kelvara::protocol
