/*
 * Implements the room interface on top of remote calls. An operation turns its params into a
 * request, awaits it through m_calls, and hands the outcome to an OutcomeRecorder on m_log, which
 * picks the record text and the failure to return; joinRoom does this step itself because it tells
 * several refusals apart. getRoom and the three join-request operations leave their record texts
 * out, so only the debug log hears of their errors. The class keeps no room state between calls:
 * each request is built from the params it was given, and the two references are all it holds.
 */
#pragma once

#include "protocol/event_log/event_log_sink.h"
#include "protocol/room/room_repository.h"

namespace kelvara::protocol {

// A declaration is enough, since the class holds only a reference; the sources that make calls
// need the full type.
class ServerErrorMapper;

// The room operations over the call wrapper, each writing its event-log record.
class GrpcRoomRepository final : public RoomRepository {
public:
    // Both objects are borrowed, not owned. They must outlive the repository and also any task
    // still suspended, because an operation uses the log after its call has resumed.
    GrpcRoomRepository(ServerErrorMapper &calls, EventLogSink &log)
        : m_calls(calls)
        , m_log(log)
    {
    }

    // Lookup, join and media token.
    QCoro::Task<FailureOr<models::RoomInfoModel>> getRoom(models::GetRoomParams params) override;
    // Params are taken by value so that they live in the coroutine's frame; the operation still
    // reads them for its log text after the call has returned.
    QCoro::Task<FailureOr<models::JoinRoomResult>> joinRoom(models::JoinRoomParams params) override;
    QCoro::Task<FailureOr<QString>> getRoomToken(models::GetRoomTokenParams params) override;

    // Moderation.
    QCoro::Task<FailureOr<Unit>> givePermissions(models::PermissionsParams params) override;
    QCoro::Task<FailureOr<Unit>> removePermissions(models::PermissionsParams params) override;
    QCoro::Task<FailureOr<Unit>>
    muteParticipantTrack(models::MuteParticipantTrackParams params) override;
    QCoro::Task<FailureOr<Unit>> setParticipantBan(models::SetParticipantBanParams params) override;
    QCoro::Task<FailureOr<Unit>> kickParticipant(models::ParticipantParams params) override;
    QCoro::Task<FailureOr<models::BanList>> getBanList(models::RoomParams params) override;
    QCoro::Task<FailureOr<Unit>> closeRoom(models::RoomParams params) override;
    // The invite codes from the reply, in the order the server listed them; an empty list is a
    // success.
    QCoro::Task<FailureOr<QStringList>> createInvites(models::CreateInvitesParams params) override;
    QCoro::Task<FailureOr<Unit>> deleteInvites(models::DeleteInvitesParams params) override;

    // Active-room controls.
    QCoro::Task<FailureOr<Unit>> startBroadcast(models::RoomParams params) override;
    QCoro::Task<FailureOr<Unit>> stopBroadcast(models::RoomParams params) override;
    QCoro::Task<FailureOr<Unit>> startRecording(models::RoomParams params) override;
    QCoro::Task<FailureOr<Unit>> stopRecording(models::RoomParams params) override;
    QCoro::Task<FailureOr<Unit>> updateActiveRoom(models::UpdateActiveRoomParams params) override;

    // Join requests, raised hand, mute-all.
    QCoro::Task<FailureOr<Unit>> approveAllJoinRequests(models::RoomParams params) override;
    QCoro::Task<FailureOr<Unit>> approveJoinRequest(models::ParticipantParams params) override;
    QCoro::Task<FailureOr<Unit>> rejectJoinRequest(models::ParticipantParams params) override;
    QCoro::Task<FailureOr<Unit>> raiseHand(models::RaiseHandParams params) override;
    QCoro::Task<FailureOr<Unit>> muteAllMicrophones(models::RoomParams params) override;

    // Moves between the common room and sub-rooms.
    QCoro::Task<FailureOr<Unit>> callModerator(models::CallModeratorParams params) override;
    QCoro::Task<FailureOr<Unit>> moveToCommonRoom(models::RoomParams params) override;
    QCoro::Task<FailureOr<Unit>> rejectSubRoomInvite(models::RoomParams params) override;
    QCoro::Task<FailureOr<models::SubRoomTokenResult>>
    acceptSubRoomInvite(models::RoomParams params) override;
    QCoro::Task<FailureOr<models::SubRoomTokenResult>>
    moveToSubRoom(models::SubRoomParams params) override;

    // Breakout-room administration.
    QCoro::Task<FailureOr<Unit>> deleteSubRoom(models::SubRoomParams params) override;
    QCoro::Task<FailureOr<Unit>> createSubRooms(models::CreateSubRoomsParams params) override;
    QCoro::Task<FailureOr<Unit>> cancelSubRoomsDistribution(models::RoomParams params) override;
    QCoro::Task<FailureOr<Unit>> autoDistributeToSubRooms(models::RoomParams params) override;
    QCoro::Task<FailureOr<Unit>> updateSubRoom(models::UpdateSubRoomParams params) override;
    QCoro::Task<FailureOr<Unit>>
    removeParticipantsFromSubRoom(models::SubRoomParticipantsParams params) override;
    QCoro::Task<FailureOr<Unit>>
    addParticipantsToSubRoom(models::SubRoomParticipantsParams params) override;
    QCoro::Task<FailureOr<Unit>> closeSubRooms(models::RoomParams params) override;
    QCoro::Task<FailureOr<Unit>> startSubRooms(models::RoomParams params) override;

private:
    ServerErrorMapper &m_calls;
    EventLogSink &m_log;
};

} // namespace kelvara::protocol
