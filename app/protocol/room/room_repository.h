#pragma once

#include "core/state/failure_or_task.h"
#include "protocol/event_log/event_log_sink.h"
#include "protocol/room/room_params.h"
#include "protocol/room/room_results.h"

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
    QCoro::Task<FailureOr<RoomInfoModel>> getRoom(GetRoomParams params);
    QCoro::Task<FailureOr<JoinRoomResult>> joinRoom(JoinRoomParams params);
    QCoro::Task<FailureOr<QString>> getRoomToken(GetRoomTokenParams params);

    // Moderation.
    QCoro::Task<FailureOr<Unit>> givePermissions(PermissionsParams params);
    QCoro::Task<FailureOr<Unit>> removePermissions(PermissionsParams params);
    QCoro::Task<FailureOr<Unit>> muteParticipantTrack(MuteParticipantTrackParams params);
    QCoro::Task<FailureOr<Unit>> setParticipantBan(SetParticipantBanParams params);
    QCoro::Task<FailureOr<Unit>> kickParticipant(ParticipantParams params);
    QCoro::Task<FailureOr<BanList>> getBanList(RoomParams params);
    QCoro::Task<FailureOr<Unit>> closeRoom(RoomParams params);

    // Active-room controls.
    QCoro::Task<FailureOr<Unit>> startBroadcast(RoomParams params);
    QCoro::Task<FailureOr<Unit>> stopBroadcast(RoomParams params);
    QCoro::Task<FailureOr<Unit>> startRecording(RoomParams params);
    QCoro::Task<FailureOr<Unit>> stopRecording(RoomParams params);
    QCoro::Task<FailureOr<Unit>> updateActiveRoom(UpdateActiveRoomParams params);

    // Join requests, raised hand, mute-all.
    QCoro::Task<FailureOr<Unit>> approveAllJoinRequests(RoomParams params);
    QCoro::Task<FailureOr<Unit>> approveJoinRequest(ParticipantParams params);
    QCoro::Task<FailureOr<Unit>> rejectJoinRequest(ParticipantParams params);
    QCoro::Task<FailureOr<Unit>> raiseHand(RaiseHandParams params);
    QCoro::Task<FailureOr<Unit>> muteAllMicrophones(RoomParams params);

    // Moves between the common room and sub-rooms.
    QCoro::Task<FailureOr<Unit>> callModerator(CallModeratorParams params);
    QCoro::Task<FailureOr<Unit>> moveToCommonRoom(RoomParams params);
    QCoro::Task<FailureOr<Unit>> rejectSubRoomInvite(RoomParams params);
    QCoro::Task<FailureOr<SubRoomTokenResult>> acceptSubRoomInvite(RoomParams params);
    QCoro::Task<FailureOr<SubRoomTokenResult>> moveToSubRoom(SubRoomParams params);

    // Breakout-room administration.
    QCoro::Task<FailureOr<Unit>> deleteSubRoom(SubRoomParams params);
    QCoro::Task<FailureOr<Unit>> createSubRooms(CreateSubRoomsParams params);
    QCoro::Task<FailureOr<Unit>> cancelSubRoomsDistribution(RoomParams params);
    QCoro::Task<FailureOr<Unit>> autoDistributeToSubRooms(RoomParams params);
    QCoro::Task<FailureOr<Unit>> updateSubRoom(UpdateSubRoomParams params);
    QCoro::Task<FailureOr<Unit>> removeParticipantsFromSubRoom(SubRoomParticipantsParams params);
    QCoro::Task<FailureOr<Unit>> addParticipantsToSubRoom(SubRoomParticipantsParams params);
    QCoro::Task<FailureOr<Unit>> closeSubRooms(RoomParams params);
    QCoro::Task<FailureOr<Unit>> startSubRooms(RoomParams params);

private:
    ServerErrorMapper &m_calls;
    EventLogSink &m_log;
};

} // namespace kelvara::protocol
