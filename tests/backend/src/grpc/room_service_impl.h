/*
 * Declares the gRPC callback service for rooms. Each call is declared through
 * KELVARA_BACKEND_METHOD with its request type, its response type and the access it demands, here
 * a signed-in caller; the matching on... handlers hold the room logic.
 */
#pragma once

#include "call_gate.h"

#include "kelvara/v1/room_service.grpc.pb.h"

namespace kelvara::backend {

class RoomServiceImpl final : public v1::RoomService::CallbackService {
public:
    explicit RoomServiceImpl(CallGate gate)
        : m_gate(std::move(gate))
    {
    }

private:
    using Empty = google::protobuf::Empty;
    KELVARA_BACKEND_METHOD(RoomService, GetRoom, v1::GetRoomRequest, v1::GetRoomResponse,
                           Access::SignedIn);
    KELVARA_BACKEND_METHOD(RoomService, JoinRoom, v1::JoinRoomRequest, v1::JoinRoomResponse,
                           Access::SignedIn);
    KELVARA_BACKEND_METHOD(RoomService, BanList, v1::BanListRequest, v1::BanListResponse,
                           Access::SignedIn);
    KELVARA_BACKEND_METHOD(RoomService, CreateRoomV2, v1::CreateRoomV2Request,
                           v1::CreateRoomV2Response, Access::SignedIn);
    KELVARA_BACKEND_METHOD(RoomService, DeleteInvites, v1::DeleteInvitesRequest, Empty,
                           Access::SignedIn);
    KELVARA_BACKEND_METHOD(RoomService, CreateInvites, v1::CreateInvitesRequest,
                           v1::CreateInvitesResponse, Access::SignedIn);
    KELVARA_BACKEND_METHOD(RoomService, GetPlannedRooms, v1::GetPlannedRoomsRequest,
                           v1::GetPlannedRoomsResponse, Access::SignedIn);

    // The handlers reach the shared backend state through m_gate.state(). The lookup macros in
    // room_rules.h spell out this member's name, so a service that uses them must keep it.
    CallGate m_gate;
};

} // namespace kelvara::backend
