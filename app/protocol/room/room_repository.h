#pragma once

#include "base/state/failure_or_task.h"
#include "models/room/room_params.h"
#include "models/room/room_results.h"
#include "protocol/event_log/event_log_sink.h"

#include <qcoro/qcorotask.h>

namespace kelvara::protocol {

class ServerErrorMapper;

// The room repository: every room operation of a meeting, from lookup to
// breakout rooms. Each call goes through the call wrapper, writes its event-log
// record and returns a FailureOr; nothing is thrown.
class RoomRepository final {
public:
    RoomRepository(ServerErrorMapper &calls, EventLogSink &log)
        : m_calls(calls)
        , m_log(log)
    {
    }

    // Lookup, join and media token.
    QCoro::Task<FailureOr<models::RoomInfoModel>> getRoom(models::GetRoomParams params);
    QCoro::Task<FailureOr<models::JoinRoomResult>> joinRoom(models::JoinRoomParams params);
    QCoro::Task<FailureOr<QString>> getRoomToken(models::GetRoomTokenParams params);

    // Moderation.
    QCoro::Task<FailureOr<Unit>> givePermissions(models::PermissionsParams params);
    QCoro::Task<FailureOr<Unit>> removePermissions(models::PermissionsParams params);
    QCoro::Task<FailureOr<Unit>> muteParticipantTrack(models::MuteParticipantTrackParams params);
    QCoro::Task<FailureOr<Unit>> setParticipantBan(models::SetParticipantBanParams params);
    QCoro::Task<FailureOr<Unit>> kickParticipant(models::ParticipantParams params);
    QCoro::Task<FailureOr<models::BanList>> getBanList(models::RoomParams params);
    QCoro::Task<FailureOr<Unit>> closeRoom(models::RoomParams params);

    // Active-room controls.
    QCoro::Task<FailureOr<Unit>> startBroadcast(models::RoomParams params);
    QCoro::Task<FailureOr<Unit>> stopBroadcast(models::RoomParams params);
    QCoro::Task<FailureOr<Unit>> startRecording(models::RoomParams params);
    QCoro::Task<FailureOr<Unit>> stopRecording(models::RoomParams params);
    QCoro::Task<FailureOr<Unit>> updateActiveRoom(models::UpdateActiveRoomParams params);

    // Join requests, raised hand, mute-all.
    QCoro::Task<FailureOr<Unit>> approveAllJoinRequests(models::RoomParams params);
    QCoro::Task<FailureOr<Unit>> approveJoinRequest(models::ParticipantParams params);
    QCoro::Task<FailureOr<Unit>> rejectJoinRequest(models::ParticipantParams params);
    QCoro::Task<FailureOr<Unit>> raiseHand(models::RaiseHandParams params);
    QCoro::Task<FailureOr<Unit>> muteAllMicrophones(models::RoomParams params);

    // Moves between the common room and sub-rooms.
    QCoro::Task<FailureOr<Unit>> callModerator(models::CallModeratorParams params);
    QCoro::Task<FailureOr<Unit>> moveToCommonRoom(models::RoomParams params);
    QCoro::Task<FailureOr<Unit>> rejectSubRoomInvite(models::RoomParams params);
    QCoro::Task<FailureOr<models::SubRoomTokenResult>>
    acceptSubRoomInvite(models::RoomParams params);
    QCoro::Task<FailureOr<models::SubRoomTokenResult>> moveToSubRoom(models::SubRoomParams params);

    // Breakout-room administration.
    QCoro::Task<FailureOr<Unit>> deleteSubRoom(models::SubRoomParams params);
    QCoro::Task<FailureOr<Unit>> createSubRooms(models::CreateSubRoomsParams params);
    QCoro::Task<FailureOr<Unit>> cancelSubRoomsDistribution(models::RoomParams params);
    QCoro::Task<FailureOr<Unit>> autoDistributeToSubRooms(models::RoomParams params);
    QCoro::Task<FailureOr<Unit>> updateSubRoom(models::UpdateSubRoomParams params);
    QCoro::Task<FailureOr<Unit>>
    removeParticipantsFromSubRoom(models::SubRoomParticipantsParams params);
    QCoro::Task<FailureOr<Unit>> addParticipantsToSubRoom(models::SubRoomParticipantsParams params);
    QCoro::Task<FailureOr<Unit>> closeSubRooms(models::RoomParams params);
    QCoro::Task<FailureOr<Unit>> startSubRooms(models::RoomParams params);

private:
    ServerErrorMapper &m_calls;
    EventLogSink &m_log;
};

} // namespace kelvara::protocol
