/*
 * Declares the room manager's gRPC callback service, with every method open to signed-in users.
 * The handlers are split over two sources, one for the meeting as a whole and one for its
 * sub-rooms, and both work through the single CallGate held here. Meeting data lives in the state
 * behind that gate and not in this object. Being signed in is only the first condition: the
 * handlers of a room add their own check, such as having joined it or moderating it.
 */
#pragma once

#include "call_gate.h"

#include "kelvara/v1/room_manager_service.grpc.pb.h"

namespace kelvara::backend {

class RoomManagerServiceImpl final : public v1::RoomManagerService::CallbackService {
public:
    explicit RoomManagerServiceImpl(CallGate gate)
        : m_gate(std::move(gate))
    {
    }

private:
    using Empty = google::protobuf::Empty;
// Each line pairs with a handler whose name has "on" in front, so RaiseHand is answered by
// onRaiseHand with the caller, the request and the response. A new call needs both the line and
// the definition.
#define KELVARA_ROOM_MANAGER(Method, Request, Response)                                            \
    KELVARA_BACKEND_METHOD(RoomManagerService, Method, v1::Request, Response, Access::SignedIn)
    KELVARA_ROOM_MANAGER(LogEvent, LogRequest, Empty);
    KELVARA_ROOM_MANAGER(GivePermissions, GivePermissionsRequest, Empty);
    KELVARA_ROOM_MANAGER(RemovePermissions, RemovePermissionsRequest, Empty);
    KELVARA_ROOM_MANAGER(CloseRoom, CloseRoomRequest, Empty);
    KELVARA_ROOM_MANAGER(MuteParticipantTrack, MuteParticipantTrackRequest, Empty);
    KELVARA_ROOM_MANAGER(BanParticipant, BanParticipantRequest, Empty);
    KELVARA_ROOM_MANAGER(KickParticipant, KickParticipantRequest, Empty);
    KELVARA_ROOM_MANAGER(GetRoomToken, GetRoomTokenRequest, v1::GetRoomTokenResponse);
    KELVARA_ROOM_MANAGER(StopBroadcast, StopBroadcastRequest, Empty);
    KELVARA_ROOM_MANAGER(StartBroadcast, StartBroadcastRequest, Empty);
    KELVARA_ROOM_MANAGER(UpdateActiveRoom, UpdateActiveRoomRequest, Empty);
    KELVARA_ROOM_MANAGER(StartRecord, StartRecordRequest, Empty);
    KELVARA_ROOM_MANAGER(StopRecord, StopRecordRequest, Empty);
    // This call and the next four, down to MoveToSubRoom, are sub-room calls for anyone who has
    // joined the room.
    KELVARA_ROOM_MANAGER(CallModerator, CallModeratorRequest, Empty);
    KELVARA_ROOM_MANAGER(MoveToCommonRoom, MoveToCommonRoomRequest, Empty);
    KELVARA_ROOM_MANAGER(RejectSubRoomInvite, RejectSubRoomInviteRequest, Empty);
    KELVARA_ROOM_MANAGER(AcceptSubRoomInvite, AcceptSubRoomInviteRequest,
                         v1::AcceptSubRoomInviteResponse);
    KELVARA_ROOM_MANAGER(MoveToSubRoom, MoveToSubRoomRequest, v1::MoveToSubRoomResponse);
    KELVARA_ROOM_MANAGER(ApproveAllJoinRequests, ApproveAllRoomJoinsRequest, Empty);
    KELVARA_ROOM_MANAGER(ApproveJoinRequest, ApproveRoomJoinRequest, Empty);
    KELVARA_ROOM_MANAGER(RejectJoinRequest, RejectRoomJoinRequest, Empty);
    KELVARA_ROOM_MANAGER(RaiseHand, RaiseHandRequest, Empty);
    KELVARA_ROOM_MANAGER(MuteAllTracks, MuteAllTracksRequest, Empty);
    // From here to StartSubRooms the calls manage the sub-rooms and ask for a moderator.
    KELVARA_ROOM_MANAGER(DeleteSubRoom, DeleteSubRoomRequest, Empty);
    KELVARA_ROOM_MANAGER(CreateSubRooms, CreateSubRoomsRequest, Empty);
    KELVARA_ROOM_MANAGER(CancelSubRoomsDistribution, CancelSubRoomsDistributionRequest, Empty);
    KELVARA_ROOM_MANAGER(AutoDistributeToSubRooms, AutoDistributeToSubRoomsRequest, Empty);
    KELVARA_ROOM_MANAGER(UpdateSubRoom, UpdateSubRoomRequest, Empty);
    KELVARA_ROOM_MANAGER(RemoveParticipantsFromSubRoom, RemoveParticipantsFromSubRoomRequest,
                         Empty);
    KELVARA_ROOM_MANAGER(AddParticipantsToSubRoom, AddParticipantsToSubRoomRequest, Empty);
    KELVARA_ROOM_MANAGER(CloseSubRooms, CloseSubRoomsRequest, Empty);
    KELVARA_ROOM_MANAGER(StartSubRooms, StartSubRoomsRequest, Empty);
    KELVARA_ROOM_MANAGER(StartPoll, StartPollRequest, Empty);
#undef KELVARA_ROOM_MANAGER

    CallGate m_gate;
};

} // namespace kelvara::backend
