#pragma once

#include "protocol/backend/grpc/unary_bridge.h"
#include "protocol/backend/grpc/wire.h"
#include "protocol/grpc/grpc_clients.h"

#include <memory>
#include <type_traits>

// The clients' stubs and the untyped method descriptor, for the protocol module's own files:
// they bring the generated services and gRPC with them.
namespace kelvara::protocol {

struct GrpcClients::Stubs {
    std::unique_ptr<wire::AuthService::Stub> authService;
    std::unique_ptr<wire::ChatService::Stub> chatService;
    std::unique_ptr<wire::RoomService::Stub> roomService;
    std::unique_ptr<wire::RoomManagerService::Stub> roomManagerService;
    std::unique_ptr<wire::UserRoomHistoryService::Stub> userRoomHistoryService;
    std::unique_ptr<wire::PollService::Stub> pollService;

    template <class Stub> Stub *get();
};

// One method as the untyped call path sees it; made once per method.
struct RpcDescriptor {
    const char *service;
    const char *path;
    // Starts the call on the method's stub; false when the stubs do not exist yet.
    bool (*start)(GrpcClients::Stubs &stubs, grpc::ClientContext *context,
                  const google::protobuf::Message *request, google::protobuf::Message *response,
                  UnaryAwaiter::Done done);
};

template <class Stub> Stub *GrpcClients::Stubs::get()
{
    if constexpr (std::is_same_v<Stub, wire::AuthService::Stub>)
        return authService.get();
    else if constexpr (std::is_same_v<Stub, wire::ChatService::Stub>)
        return chatService.get();
    else if constexpr (std::is_same_v<Stub, wire::RoomService::Stub>)
        return roomService.get();
    else if constexpr (std::is_same_v<Stub, wire::RoomManagerService::Stub>)
        return roomManagerService.get();
    else if constexpr (std::is_same_v<Stub, wire::UserRoomHistoryService::Stub>)
        return userRoomHistoryService.get();
    else
        return pollService.get();
}

} // namespace kelvara::protocol
