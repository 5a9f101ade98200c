#pragma once

#include "base/state/failure_or_task.h"
#include "models/room/room_params.h"
#include "models/room/room_results.h"

#include <qcoro/qcorotask.h>

namespace kelvara::protocol {

// The room repository: every room operation of a meeting, from lookup to
// breakout rooms. Each call goes through the call wrapper, writes its event-log
// record and returns a FailureOr; nothing is thrown. Made by the backend module
// (GrpcRoomRepository).
class RoomRepository {
public:
    virtual ~RoomRepository() = default;

    // Lookup, join and media token.
    virtual QCoro::Task<FailureOr<models::RoomInfoModel>> getRoom(models::GetRoomParams params) = 0;
    virtual QCoro::Task<FailureOr<models::JoinRoomResult>>
    joinRoom(models::JoinRoomParams params) = 0;
    virtual QCoro::Task<FailureOr<QString>> getRoomToken(models::GetRoomTokenParams params) = 0;

    // Moderation.
    virtual QCoro::Task<FailureOr<Unit>> givePermissions(models::PermissionsParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> removePermissions(models::PermissionsParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>>
    muteParticipantTrack(models::MuteParticipantTrackParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>>
    setParticipantBan(models::SetParticipantBanParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> kickParticipant(models::ParticipantParams params) = 0;
    virtual QCoro::Task<FailureOr<models::BanList>> getBanList(models::RoomParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> closeRoom(models::RoomParams params) = 0;

    // Single-use invitations: the issued codes (CreateUniqueLinksFailure when refused), and
    // their withdrawal (DeleteUniqueLinksFailure).
    virtual QCoro::Task<FailureOr<QStringList>>
    createInvites(models::CreateInvitesParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> deleteInvites(models::DeleteInvitesParams params) = 0;

    // Active-room controls.
    virtual QCoro::Task<FailureOr<Unit>> startBroadcast(models::RoomParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> stopBroadcast(models::RoomParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> startRecording(models::RoomParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> stopRecording(models::RoomParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>>
    updateActiveRoom(models::UpdateActiveRoomParams params) = 0;

    // Join requests, raised hand, mute-all.
    virtual QCoro::Task<FailureOr<Unit>> approveAllJoinRequests(models::RoomParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> approveJoinRequest(models::ParticipantParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> rejectJoinRequest(models::ParticipantParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> raiseHand(models::RaiseHandParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> muteAllMicrophones(models::RoomParams params) = 0;

    // Moves between the common room and sub-rooms.
    virtual QCoro::Task<FailureOr<Unit>> callModerator(models::CallModeratorParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> moveToCommonRoom(models::RoomParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> rejectSubRoomInvite(models::RoomParams params) = 0;
    virtual QCoro::Task<FailureOr<models::SubRoomTokenResult>>
    acceptSubRoomInvite(models::RoomParams params) = 0;
    virtual QCoro::Task<FailureOr<models::SubRoomTokenResult>>
    moveToSubRoom(models::SubRoomParams params) = 0;

    // Breakout-room administration.
    virtual QCoro::Task<FailureOr<Unit>> deleteSubRoom(models::SubRoomParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> createSubRooms(models::CreateSubRoomsParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> cancelSubRoomsDistribution(models::RoomParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> autoDistributeToSubRooms(models::RoomParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> updateSubRoom(models::UpdateSubRoomParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>>
    removeParticipantsFromSubRoom(models::SubRoomParticipantsParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>>
    addParticipantsToSubRoom(models::SubRoomParticipantsParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> closeSubRooms(models::RoomParams params) = 0;
    virtual QCoro::Task<FailureOr<Unit>> startSubRooms(models::RoomParams params) = 0;
};

} // namespace kelvara::protocol
