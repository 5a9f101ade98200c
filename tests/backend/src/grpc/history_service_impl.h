/*
 * Declares the gRPC callback service for a user's room sessions, room history and favourites. Each
 * macro line declares one method through KELVARA_BACKEND_METHOD with signed-in access, and the
 * service holds its own CallGate for them.
 */
#pragma once

#include "call_gate.h"

#include "kelvara/v1/user_room_history_service.grpc.pb.h"

namespace kelvara::backend {

class HistoryServiceImpl final : public v1::UserRoomHistoryService::CallbackService {
public:
    explicit HistoryServiceImpl(CallGate gate)
        : m_gate(std::move(gate))
    {
    }

private:
    using Empty = google::protobuf::Empty;
// Requests get the v1 prefix here, while the response is passed as written, so that Empty resolves
// to the private alias and the other responses name v1 themselves.
#define KELVARA_HISTORY(Method, Request, Response)                                                 \
    KELVARA_BACKEND_METHOD(UserRoomHistoryService, Method, v1::Request, Response, Access::SignedIn)
    KELVARA_HISTORY(GetRoomSessionParticipants, GetRoomSessionParticipantsRequest,
                    v1::GetRoomSessionParticipantsResponse);
    KELVARA_HISTORY(GetRoomSessions, GetRoomSessionsRequest, v1::GetRoomSessionsResponse);
    KELVARA_HISTORY(GetUserRoomFavorite, GetUserRoomFavoriteRequest,
                    v1::GetUserRoomFavoriteResponse);
    KELVARA_HISTORY(GetUserRoomHistory, GetUserRoomHistoryRequest, v1::GetUserRoomHistoryResponse);
    KELVARA_HISTORY(DeleteUserRoomHistory, DeleteUserRoomHistoryRequest, Empty);
    KELVARA_HISTORY(SetUserRoomFavorite, SetUserRoomFavoriteRequest, Empty);
#undef KELVARA_HISTORY

    CallGate m_gate;
};

} // namespace kelvara::backend
