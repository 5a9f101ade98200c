/*
 * Turns the method table into typed unary calls. Each table row expands to a struct naming its
 * stub, messages and path, and descriptorOf erases that struct into an RpcDescriptor working on
 * base protobuf messages. The two call templates restore the types at the edge: they own the
 * request and response, pass them with the descriptor to invoke or run, and wait for completion.
 */
#pragma once

#include "protocol/backend/grpc/grpc_stubs.h"
#include "protocol/backend/grpc/wire.h"
#include "protocol/backend/stubs/rpc_table.h"
#include "protocol/grpc/server_error_mapper.h"

#include <grpcpp/client_context.h>

#include <functional>

// One descriptor type per method: rpc::RoomService::GetRoom and so on, each with
// its request and response types, its path and how to start it on its stub.
namespace kelvara::protocol {

// Each row reopens its service's namespace, so ChatService and PollService can both have a
// GetConnectionToken. The stringized names also form the path, so a misspelt row would change the
// address called.
#define KELVARA_DETAIL_RPC_METHOD(Service, Method, RequestType, ResponseType)                      \
    namespace rpc::Service {                                                                       \
    struct Method {                                                                                \
        using Stub = wire::Service::Stub;                                                          \
        using Request = wire::RequestType;                                                         \
        using Response = wire::ResponseType;                                                       \
        static constexpr const char *service = #Service;                                           \
        static constexpr const char *name = #Method;                                               \
        static constexpr const char *path = "/kelvara.v1." #Service "/" #Method;                   \
        static void start(Stub &stub, grpc::ClientContext *context, const Request *request,        \
                          Response *response, std::function<void(grpc::Status)> done)              \
        {                                                                                          \
            stub.async()->Method(context, request, response, std::move(done));                     \
        }                                                                                          \
    };                                                                                             \
    }
KELVARA_RPC_TABLE(KELVARA_DETAIL_RPC_METHOD)
#undef KELVARA_DETAIL_RPC_METHOD

template <class M> const RpcDescriptor &descriptorOf()
{
    // One instance per method, built on first use and kept until exit, so the returned reference
    // stays valid across suspensions.
    static const RpcDescriptor descriptor{
        M::service, M::path,
        [](GrpcClients::Stubs &stubs, grpc::ClientContext *context,
           const google::protobuf::Message *request, google::protobuf::Message *response,
           UnaryAwaiter::Done done) {
            auto *stub = stubs.get<typename M::Stub>();
            // Without a stub the call is not started and done is not invoked; false is the only
            // signal.
            if (!stub)
                return false;
            // The downcasts are unchecked: both messages must be exactly M's types, which the call
            // templates below ensure.
            M::start(*stub, context, static_cast<const typename M::Request *>(request),
                     static_cast<typename M::Response *>(response), std::move(done));
            return true;
        }};
    return descriptor;
}

template <class Response> struct CallReply {
    grpc::Status status;
    Response response;
};

template <class M>
QCoro::Task<CallReply<typename M::Response>> GrpcClients::call(typename M::Request request)
{
    // The request parameter and reply live in the coroutine frame, so the references given to
    // invoke stay valid while it is suspended.
    CallReply<typename M::Response> reply;
    reply.status = co_await invoke(descriptorOf<M>(), request, reply.response);
    co_return reply;
}

template <class M>
QCoro::Task<CallResult<typename M::Response>> ServerErrorMapper::call(typename M::Request request)
{
    typename M::Response response;
    auto error = co_await run(descriptorOf<M>(), request, response);
    // On an error the response is discarded, so callers never see a partly filled one.
    if (error)
        co_return std::unexpected(std::move(*error));
    co_return response;
}

} // namespace kelvara::protocol
