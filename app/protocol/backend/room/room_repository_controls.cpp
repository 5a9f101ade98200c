/*
 * Runs the controls of an active room: broadcast, recording, room update, join requests, raised
 * hand and mute-all. An operation builds its request, awaits withoutValue, which drops the reply
 * and leaves success or a CallError, and then lets OutcomeRecorder::settle write the record and
 * choose the returned failure. What differs between operations is mostly the OperationLog passed
 * to settle: the media controls share mediaControl, the join requests share one constant without
 * texts, and the rest spell their plan out in place. The await must come first, since settle works
 * on the finished result.
 */
#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/backend/room/repository_outcome.h"
#include "protocol/backend/room/room_calls.h"
#include "protocol/backend/room/room_requests.h"

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {

using room_calls::forParticipant;
using room_calls::forRoom;
using room_calls::withoutValue;

// Broadcast and recording: the failure itself, UnexpectedFailure for anything else.
OperationLog mediaControl(LogEventType eventType, QString success, QString failurePrefix,
                          QString exceptionPrefix)
{
    // The two prefixes keep mapped failures and other errors apart in the log, though both records
    // have the same event type and the error level.
    return {.eventType = eventType,
            .success = std::move(success),
            .failurePrefix = std::move(failurePrefix),
            .exceptionPrefix = std::move(exceptionPrefix),
            .onFailure = FailureChoice::itself(),
            .onException = FailureChoice::unexpected()};
}

// Join requests write no record and always answer UnexpectedFailure.
const OperationLog joinRequestLog{.eventType = LogEventType::unknown,
                                  .success = std::nullopt,
                                  .failurePrefix = std::nullopt,
                                  .exceptionPrefix = std::nullopt,
                                  .onFailure = FailureChoice::unexpected(),
                                  .onException = FailureChoice::unexpected()};

} // namespace

// With roomId r1 a success logs "Broadcasting started successfully for roomId: r1". A failure
// mapped by the wrapper reaches the caller unchanged, so its kind can still be tested.
QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::startBroadcast(models::RoomParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::StartBroadcast>(
        m_calls, forRoom<wire::StartBroadcastRequest>(params.roomId));
    co_return OutcomeRecorder(m_log).settle(
        std::move(result),
        mediaControl(LogEventType::startBroadcasting,
                     u"Broadcasting started successfully for roomId: "_s + params.roomId,
                     u"Failed to start broadcasting: "_s,
                     u"Exception occurred while starting broadcasting: "_s));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::stopBroadcast(models::RoomParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::StopBroadcast>(
        m_calls, forRoom<wire::StopBroadcastRequest>(params.roomId));
    co_return OutcomeRecorder(m_log).settle(
        std::move(result),
        mediaControl(LogEventType::stopBroadcasting,
                     u"Broadcasting stopped successfully for roomId: "_s + params.roomId,
                     u"Failed to stop broadcasting: "_s,
                     u"Exception occurred while stopping broadcasting: "_s));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::startRecording(models::RoomParams params)
{
    // The remote method is named StartRecord while the event type is startRecording; the two are
    // matched by hand here, so a copied block needs both changed.
    auto result = co_await withoutValue<rpc::RoomManagerService::StartRecord>(
        m_calls, forRoom<wire::StartRecordRequest>(params.roomId));
    co_return OutcomeRecorder(m_log).settle(
        std::move(result),
        mediaControl(LogEventType::startRecording,
                     u"Recording started successfully for roomId: "_s + params.roomId,
                     u"Failed to start recording: "_s,
                     u"Exception occurred while starting recording: "_s));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::stopRecording(models::RoomParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::StopRecord>(
        m_calls, forRoom<wire::StopRecordRequest>(params.roomId));
    // The success text is built before settle runs, so it is composed even when the call failed
    // and then goes unused.
    co_return OutcomeRecorder(m_log).settle(
        std::move(result),
        mediaControl(LogEventType::stopRecording,
                     u"Recording stopped successfully for roomId: "_s + params.roomId,
                     u"Failed to stop recording: "_s,
                     u"Exception occurred while stopping recording: "_s));
}

QCoro::Task<FailureOr<Unit>>
GrpcRoomRepository::updateActiveRoom(models::UpdateActiveRoomParams params)
{
    // requests::updateActiveRoom builds the whole request from the params; forRoom would set only
    // the room id.
    auto result = co_await withoutValue<rpc::RoomManagerService::UpdateActiveRoom>(
        m_calls, requests::updateActiveRoom(params));
    // Both choices are Fixed, so the caller sees UpdateRoomFailure whatever went wrong; the cause
    // survives only in the record's text.
    co_return OutcomeRecorder(m_log).settle(
        std::move(result), {.eventType = LogEventType::updateRoom,
                            .success = u"Room updated successfully"_s,
                            .failurePrefix = u"Failed to update room: "_s,
                            .exceptionPrefix = u"Exception occurred: "_s,
                            .onFailure = FailureChoice::as(UpdateRoomFailure{}),
                            .onException = FailureChoice::as(UpdateRoomFailure{})});
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::approveAllJoinRequests(models::RoomParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::ApproveAllJoinRequests>(
        m_calls, forRoom<wire::ApproveAllRoomJoinsRequest>(params.roomId));
    // The shared plan has no prefixes, so an error is written as a kelvara.repository warning, and
    // the caller gets its description inside UnexpectedFailure.
    co_return OutcomeRecorder(m_log).settle(std::move(result), joinRequestLog);
}

QCoro::Task<FailureOr<Unit>>
GrpcRoomRepository::approveJoinRequest(models::ParticipantParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::ApproveJoinRequest>(
        m_calls, forParticipant<wire::ApproveRoomJoinRequest>(params.roomId, params.participantId));
    // A mapped failure loses its kind here: onFailure is Unexpected, so only its described text
    // reaches the caller.
    co_return OutcomeRecorder(m_log).settle(std::move(result), joinRequestLog);
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::rejectJoinRequest(models::ParticipantParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::RejectJoinRequest>(
        m_calls, forParticipant<wire::RejectRoomJoinRequest>(params.roomId, params.participantId));
    co_return OutcomeRecorder(m_log).settle(std::move(result), joinRequestLog);
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::raiseHand(models::RaiseHandParams params)
{
    auto request = forRoom<wire::RaiseHandRequest>(params.roomId);
    // The same call raises and lowers the hand; forRoom fills only the room id, so the flag has to
    // be set before the request is copied into the call.
    request.set_raise(params.raise);
    auto result = co_await withoutValue<rpc::RoomManagerService::RaiseHand>(m_calls, request);
    // Lowering the hand in room r1 logs "Participant raise hand status updated: roomId: r1, rise:
    // false".
    co_return OutcomeRecorder(m_log).settle(
        std::move(result),
        {.eventType = LogEventType::participantRiseHand,
         .success = u"Participant raise hand status updated: roomId: "_s + params.roomId +
                    u", rise: "_s + (params.raise ? u"true"_s : u"false"_s),
         .failurePrefix = u"Failed to update raise hand status: "_s,
         .exceptionPrefix = u"Exception occurred: "_s,
         .onFailure = FailureChoice::itself(),
         .onException = FailureChoice::unexpected()});
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::muteAllMicrophones(models::RoomParams params)
{
    // Only microphones are ever muted for everybody.
    auto request = forRoom<wire::MuteAllTracksRequest>(params.roomId);
    // The success text below repeats this source as a literal, so the two have to change together.
    request.set_tracksource(wire::TRACK_SOURCE_MICROPHONE);
    auto result = co_await withoutValue<rpc::RoomManagerService::MuteAllTracks>(m_calls, request);
    // A mapped failure becomes MuteAllTracksFailure while any other error comes back as
    // UnexpectedFailure, so the caller can tell the two cases apart.
    co_return OutcomeRecorder(m_log).settle(
        std::move(result), {.eventType = LogEventType::muteAllTracks,
                            .success = u"All tracks muted successfully: roomId: "_s +
                                       params.roomId + u", trackSource: TRACK_SOURCE_MICROPHONE"_s,
                            .failurePrefix = u"Failed to mute all tracks: "_s,
                            .exceptionPrefix = u"Exception occurred: "_s,
                            .onFailure = FailureChoice::as(MuteAllTracksFailure{}),
                            .onException = FailureChoice::unexpected()});
}

} // namespace kelvara::protocol
