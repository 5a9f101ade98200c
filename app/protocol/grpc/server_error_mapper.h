#pragma once

#include "protocol/grpc/call_error.h"
#include "protocol/grpc/grpc_clients.h"
#include "protocol/grpc/grpc_status_failure.h"
#include "protocol/grpc/session_authority.h"

namespace kelvara::protocol {

// mapServerError: every unary call of the application runs through here. gRPC
// statuses become failures, known server texts their own failures; an
// UNAUTHENTICATED reply refreshes a marketplace session once and repeats the
// call, and signs a guest (or a gone account) out.
class ServerErrorMapper final {
public:
    ServerErrorMapper(GrpcClients &clients, SessionAuthority &session)
        : m_clients(clients)
        , m_session(session)
    {
    }

    // Defined beside the methods (protocol/stubs/rpc_methods.h), which bring the wire with them.
    template <class M>
    QCoro::Task<CallResult<typename M::Response>> call(typename M::Request request);

private:
    // The wrapper's rules over one untyped call; nullopt: the response is filled.
    QCoro::Task<std::optional<CallError>> run(const RpcDescriptor &method,
                                              const google::protobuf::Message &request,
                                              google::protobuf::Message &response);
    // Rules 1-6 for a failed reply; nullopt: UNAUTHENTICATED, which call() handles.
    static std::optional<CallError> mapStatus(const grpc::Status &status);

    GrpcClients &m_clients;
    SessionAuthority &m_session;
};

// The text of a raw gRPC error, as the event log shows it.
[[nodiscard]] QString grpcErrorText(const grpc::Status &status);

} // namespace kelvara::protocol
