/*
 * Carries out moderation: granting and removing permissions, muting a track, banning, kicking,
 * reading the ban list and closing the room. Each operation builds a request, awaits the call and
 * settles the outcome with a plan from moderation(), which names the event type, the texts and one
 * failure kind. The caller therefore learns which operation failed but not why; the reason goes
 * into the error record. getBanList alone uses the reply, the others go through withoutValue and
 * drop it.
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

// Moderation records: info on success, the failure or the exception as an error,
// and the operation's own failure kind either way.
OperationLog moderation(LogEventType eventType, QString success, QString failurePrefix,
                        const Failure &kind)
{
    // Both choices copy kind, so the plan does not depend on the temporary the caller passes in.
    // The prefix is what shows whether the error had been mapped.
    return {.eventType = eventType,
            .success = std::move(success),
            .failurePrefix = std::move(failurePrefix),
            .exceptionPrefix = u"Exception occurred: "_s,
            .onFailure = FailureChoice::as(kind),
            .onException = FailureChoice::as(kind)};
}

// Shared so the records name a participant alike: r1 and p1 give "roomId: r1, participantId: p1".
QString participantText(const QString &roomId, const QString &participantId)
{
    return u"roomId: "_s + roomId + u", participantId: "_s + participantId;
}

} // namespace

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::givePermissions(models::PermissionsParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::GivePermissions>(
        m_calls, requests::givePermissions(params));
    // The success record names the room and participant but not the permissions that were given.
    co_return OutcomeRecorder(m_log).settle(
        std::move(result), moderation(LogEventType::givePermissions,
                                      u"Permissions given successfully: "_s +
                                          participantText(params.roomId, params.participantId),
                                      u"Failed to give permissions: "_s, GivePermissionsFailure{}));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::removePermissions(models::PermissionsParams params)
{
    // The params are the same type as for givePermissions; the requests helper decides the wire
    // message, so the two calls must not swap helpers.
    auto result = co_await withoutValue<rpc::RoomManagerService::RemovePermissions>(
        m_calls, requests::removePermissions(params));
    co_return OutcomeRecorder(m_log).settle(
        std::move(result),
        moderation(LogEventType::removePermissions,
                   u"Permissions removed successfully: "_s +
                       participantText(params.roomId, params.participantId),
                   u"Failed to remove permissions: "_s, RemovePermissionsFailure{}));
}

QCoro::Task<FailureOr<Unit>>
GrpcRoomRepository::muteParticipantTrack(models::MuteParticipantTrackParams params)
{
    auto request =
        forParticipant<wire::MuteParticipantTrackRequest>(params.roomId, params.participantId);
    // forParticipant leaves the track unset, so the id is added before the request is copied into
    // the call.
    request.set_tracksid(params.trackSid.toStdString());
    auto result =
        co_await withoutValue<rpc::RoomManagerService::MuteParticipantTrack>(m_calls, request);
    co_return OutcomeRecorder(m_log).settle(
        std::move(result),
        moderation(LogEventType::muteParticipantTrack,
                   u"Participant track muted successfully: "_s +
                       participantText(params.roomId, params.participantId) + u", trackSid: "_s +
                       params.trackSid,
                   u"Failed to mute participant track: "_s, MuteParticipantTrackFailure{}));
}

QCoro::Task<FailureOr<Unit>>
GrpcRoomRepository::setParticipantBan(models::SetParticipantBanParams params)
{
    auto request = forParticipant<wire::BanParticipantRequest>(params.roomId, params.participantId);
    // One call both bans and lifts a ban; the flag decides, and the success record repeats it, as
    // in "ban: false".
    request.set_ban(params.ban);
    auto result = co_await withoutValue<rpc::RoomManagerService::BanParticipant>(m_calls, request);
    // SetParticipantBanFailure covers both directions, so a caller that needs to know which one
    // failed has to keep its own flag.
    co_return OutcomeRecorder(m_log).settle(
        std::move(result),
        moderation(LogEventType::banParticipant,
                   u"Participant ban status updated: "_s +
                       participantText(params.roomId, params.participantId) + u", ban: "_s +
                       (params.ban ? u"true"_s : u"false"_s),
                   u"Failed to update participant ban status: "_s, SetParticipantBanFailure{}));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::kickParticipant(models::ParticipantParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::KickParticipant>(
        m_calls, forParticipant<wire::KickParticipantRequest>(params.roomId, params.participantId));
    co_return OutcomeRecorder(m_log).settle(
        std::move(result), moderation(LogEventType::kickParticipant,
                                      u"Participant kicked successfully: "_s +
                                          participantText(params.roomId, params.participantId),
                                      u"Failed to kick participant: "_s, KickParticipantFailure{}));
}

QCoro::Task<FailureOr<models::BanList>> GrpcRoomRepository::getBanList(models::RoomParams params)
{
    // This call goes to RoomService, unlike the other operations here, which use
    // RoomManagerService.
    auto result = co_await m_calls.call<rpc::RoomService::BanList>(
        forRoom<wire::BanListRequest>(params.roomId));
    // Converted before settling, so that settle's result has the list type this operation returns.
    CallResult<models::BanList> list = mapValue(result, &requests::banList);
    co_return OutcomeRecorder(m_log).settle(
        std::move(list),
        moderation(LogEventType::getBanList, u"Ban list retrieved for roomId: "_s + params.roomId,
                   u"Failed to retrieve ban list: "_s, BannedListFailure{}));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::closeRoom(models::RoomParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::CloseRoom>(
        m_calls, forRoom<wire::CloseRoomRequest>(params.roomId));
    // The failure kind is EndMeetingFailure although the call and event type speak of closing a
    // room.
    co_return OutcomeRecorder(m_log).settle(
        std::move(result),
        moderation(LogEventType::closeRoom, u"Room closed successfully: roomId: "_s + params.roomId,
                   u"Failed to close room: "_s, EndMeetingFailure{}));
}

} // namespace kelvara::protocol
