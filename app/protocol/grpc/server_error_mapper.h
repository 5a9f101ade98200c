#pragma once

#include "protocol/grpc/call_error.h"
#include "protocol/grpc/grpc_clients.h"
#include "protocol/grpc/session_authority.h"

#include <optional>

namespace kelvara::protocol {

// mapServerError: every unary call of the application runs through here. gRPC
// statuses become failures, known server texts their own failures; an
// UNAUTHENTICATED reply refreshes a marketplace session once and repeats the
// call, and signs a guest (or a gone account) out. Made by the backend module
// (GrpcServerErrorMapper).
class ServerErrorMapper {
public:
    virtual ~ServerErrorMapper() = default;

    // Defined beside the methods (protocol/backend/stubs/rpc_methods.h), which bring the wire
    // with them.
    template <class M>
    QCoro::Task<CallResult<typename M::Response>> call(typename M::Request request);

protected:
    // The wrapper's rules over one untyped call; nullopt: the response is filled.
    virtual QCoro::Task<std::optional<CallError>> run(const RpcDescriptor &method,
                                                      const google::protobuf::Message &request,
                                                      google::protobuf::Message &response) = 0;
};

} // namespace kelvara::protocol
