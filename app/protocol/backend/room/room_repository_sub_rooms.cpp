/*
 * Moves participants between the common room and sub-rooms and administers the sub-rooms. Requests
 * are built in layers: forRoom sets the room id, forSubRoom adds the sub-room id, withParticipants
 * adds the participant ids, and an operation sets what is left. Operations without a useful reply
 * await withoutValue; acceptSubRoomInvite and moveToSubRoom call m_calls directly and read a token
 * from the reply. The outcome always goes to OutcomeRecorder with a plan from subRoom(), so a
 * caller gets the operation's own failure kind for any error and the cause is left to the event
 * log.
 */
#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/backend/room/repository_outcome.h"
#include "protocol/backend/room/room_calls.h"
#include "protocol/backend/room/room_requests.h"

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {

using room_calls::forRoom;
using room_calls::withoutValue;

// Sub-room operations write no record on success and one error record,
// prefix + the error, for anything that goes wrong.
OperationLog subRoom(LogEventType eventType, const QString &prefix, const Failure &kind)
{
    // No success text means settle writes nothing at all for a good call, not even to the debug
    // log. Using one prefix twice makes mapped and other errors look alike in the record up to
    // their description.
    return {.eventType = eventType,
            .success = std::nullopt,
            .failurePrefix = prefix,
            .exceptionPrefix = prefix,
            .onFailure = FailureChoice::as(kind),
            .onException = FailureChoice::as(kind)};
}

// Request is named by the caller; it needs set_roomid and set_subroomid taking a string, or the
// template fails to compile.
template <class Request> Request forSubRoom(const QString &roomId, const QString &subRoomId)
{
    Request request = forRoom<Request>(roomId);
    request.set_subroomid(subRoomId.toStdString());
    return request;
}

// Ids go out in the order given, duplicates included, and an empty list yields a request without
// participants rather than an error.
template <class Request> Request withParticipants(const models::SubRoomParticipantsParams &params)
{
    Request request = forSubRoom<Request>(params.roomId, params.subRoomId);
    for (const QString &id : params.participantIds)
        request.add_participantids(id.toStdString());
    return request;
}

// A template because accepting an invite and moving reply with different message types that both
// have subroomtoken().
template <class Response> models::SubRoomTokenResult subRoomToken(const Response &response)
{
    return {QString::fromStdString(response.subroomtoken())};
}

} // namespace

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::callModerator(models::CallModeratorParams params)
{
    auto request = forSubRoom<wire::CallModeratorRequest>(params.roomId, params.subRoomId);
    // The same call serves both values of the flag, yet an error reads "Failed to call moderator"
    // for either.
    request.set_call(params.call);
    auto result = co_await withoutValue<rpc::RoomManagerService::CallModerator>(m_calls, request);
    co_return OutcomeRecorder(m_log).settle(
        std::move(result), subRoom(LogEventType::callModerator, u"Failed to call moderator: "_s,
                                   CallModeratorFailure{}));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::moveToCommonRoom(models::RoomParams params)
{
    // The request holds the room id and no participant, so it cannot name anybody else to move.
    auto result = co_await withoutValue<rpc::RoomManagerService::MoveToCommonRoom>(
        m_calls, forRoom<wire::MoveToCommonRoomRequest>(params.roomId));
    co_return OutcomeRecorder(m_log).settle(std::move(result),
                                            subRoom(LogEventType::moveToCommonRoom,
                                                    u"Failed to move to common room: "_s,
                                                    MoveToCommonRoomFailure{}));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::rejectSubRoomInvite(models::RoomParams params)
{
    // Only the room id is sent; the request does not say which sub-room's invite is turned down.
    auto result = co_await withoutValue<rpc::RoomManagerService::RejectSubRoomInvite>(
        m_calls, forRoom<wire::RejectSubRoomInviteRequest>(params.roomId));
    co_return OutcomeRecorder(m_log).settle(std::move(result),
                                            subRoom(LogEventType::rejectSubRoomInvite,
                                                    u"Failed to reject sub-room invite: "_s,
                                                    RejectSubRoomInviteFailure{}));
}

QCoro::Task<FailureOr<models::SubRoomTokenResult>>
GrpcRoomRepository::acceptSubRoomInvite(models::RoomParams params)
{
    // withoutValue would drop the reply, and the token is in it.
    auto result = co_await m_calls.call<rpc::RoomManagerService::AcceptSubRoomInvite>(
        forRoom<wire::AcceptSubRoomInviteRequest>(params.roomId));
    // subRoomToken has to be instantiated for this reply type by hand, as a bare template name
    // gives mapValue nothing to deduce from.
    CallResult<models::SubRoomTokenResult> token =
        mapValue(result, &subRoomToken<wire::AcceptSubRoomInviteResponse>);
    co_return OutcomeRecorder(m_log).settle(std::move(token),
                                            subRoom(LogEventType::acceptSubRoomInvite,
                                                    u"Failed to accept sub-room invite: "_s,
                                                    AcceptSubRoomInviteFailure{}));
}

QCoro::Task<FailureOr<models::SubRoomTokenResult>>
GrpcRoomRepository::moveToSubRoom(models::SubRoomParams params)
{
    // Unlike in acceptSubRoomInvite, the target sub-room is named by the caller.
    auto result = co_await m_calls.call<rpc::RoomManagerService::MoveToSubRoom>(
        forSubRoom<wire::MoveToSubRoomRequest>(params.roomId, params.subRoomId));
    CallResult<models::SubRoomTokenResult> token =
        mapValue(result, &subRoomToken<wire::MoveToSubRoomResponse>);
    co_return OutcomeRecorder(m_log).settle(
        std::move(token), subRoom(LogEventType::moveToSubRoom, u"Failed to move to sub-room: "_s,
                                  MoveToSubRoomFailure{}));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::deleteSubRoom(models::SubRoomParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::DeleteSubRoom>(
        m_calls, forSubRoom<wire::DeleteSubRoomRequest>(params.roomId, params.subRoomId));
    // Neither the prefix nor the returned kind names the sub-room; a caller that has to report it
    // keeps the id itself.
    co_return OutcomeRecorder(m_log).settle(
        std::move(result), subRoom(LogEventType::deleteSubRoom, u"Failed to delete sub-room: "_s,
                                   DeleteSubRoomFailure{}));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::createSubRooms(models::CreateSubRoomsParams params)
{
    auto request = forRoom<wire::CreateSubRoomsRequest>(params.roomId);
    // Clamped before the unsigned cast: -1 becomes 0 instead of 4294967295, and 3 stays 3. A count
    // of 0 is still sent.
    request.set_subroomscount(uint32_t(std::max(params.count, 0)));
    auto result = co_await withoutValue<rpc::RoomManagerService::CreateSubRooms>(m_calls, request);
    co_return OutcomeRecorder(m_log).settle(
        std::move(result), subRoom(LogEventType::createSubRooms, u"Failed to create sub-rooms: "_s,
                                   CreateSubRoomsFailure{}));
}

QCoro::Task<FailureOr<Unit>>
GrpcRoomRepository::cancelSubRoomsDistribution(models::RoomParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::CancelSubRoomsDistribution>(
        m_calls, forRoom<wire::CancelSubRoomsDistributionRequest>(params.roomId));
    // Event type, prefix and failure kind are picked separately here; they have to stay in step
    // for the record to match what the caller sees.
    co_return OutcomeRecorder(m_log).settle(std::move(result),
                                            subRoom(LogEventType::cancelSubRoomsDistribution,
                                                    u"Failed to cancel-distribute to sub-rooms: "_s,
                                                    CancelSubRoomsDistributionFailure{}));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::autoDistributeToSubRooms(models::RoomParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::AutoDistributeToSubRooms>(
        m_calls, forRoom<wire::AutoDistributeToSubRoomsRequest>(params.roomId));
    co_return OutcomeRecorder(m_log).settle(std::move(result),
                                            subRoom(LogEventType::autoDistributeToSubRooms,
                                                    u"Failed to auto-distribute to sub-rooms: "_s,
                                                    AutoDistributeToSubRoomsFailure{}));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::updateSubRoom(models::UpdateSubRoomParams params)
{
    // isModeratorCalled is never sent from here.
    auto request = forSubRoom<wire::UpdateSubRoomRequest>(params.roomId, params.subRoomId);
    // The title is sent whether or not it changed, an empty one included.
    request.set_title(params.title.toStdString());
    auto result = co_await withoutValue<rpc::RoomManagerService::UpdateSubRoom>(m_calls, request);
    co_return OutcomeRecorder(m_log).settle(
        std::move(result), subRoom(LogEventType::updateSubRoom, u"Failed to update sub-room: "_s,
                                   UpdateSubRoomFailure{}));
}

QCoro::Task<FailureOr<Unit>>
GrpcRoomRepository::removeParticipantsFromSubRoom(models::SubRoomParticipantsParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::RemoveParticipantsFromSubRoom>(
        m_calls, withParticipants<wire::RemoveParticipantsFromSubRoomRequest>(params));
    // One failure kind stands for the whole list; which ids were the problem is not reported
    // through it.
    co_return OutcomeRecorder(m_log).settle(
        std::move(result), subRoom(LogEventType::removeParticipantsFromSubRoom,
                                   u"Failed to remove participants from sub-room: "_s,
                                   RemoveParticipantsFromSubRoomFailure{}));
}

QCoro::Task<FailureOr<Unit>>
GrpcRoomRepository::addParticipantsToSubRoom(models::SubRoomParticipantsParams params)
{
    // Built by the same helper as removal, so the two requests differ in type but have the same
    // fields filled.
    auto result = co_await withoutValue<rpc::RoomManagerService::AddParticipantsToSubRoom>(
        m_calls, withParticipants<wire::AddParticipantsToSubRoomRequest>(params));
    co_return OutcomeRecorder(m_log).settle(std::move(result),
                                            subRoom(LogEventType::addParticipantsToSubRoom,
                                                    u"Failed to add participants to sub-room: "_s,
                                                    AddParticipantsToSubRoomFailure{}));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::closeSubRooms(models::RoomParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::CloseSubRooms>(
        m_calls, forRoom<wire::CloseSubRoomsRequest>(params.roomId));
    co_return OutcomeRecorder(m_log).settle(
        std::move(result), subRoom(LogEventType::closeSubRooms, u"Failed to close sub-rooms: "_s,
                                   CloseSubRoomsFailure{}));
}

QCoro::Task<FailureOr<Unit>> GrpcRoomRepository::startSubRooms(models::RoomParams params)
{
    auto result = co_await withoutValue<rpc::RoomManagerService::StartSubRooms>(
        m_calls, forRoom<wire::StartSubRoomsRequest>(params.roomId));
    // The event type and the text speak of session rooms while the method and failure kind say
    // sub-rooms; look for startSessionRooms when reading the log.
    co_return OutcomeRecorder(m_log).settle(
        std::move(result), subRoom(LogEventType::startSessionRooms,
                                   u"Failed to start session rooms: "_s, StartSubRoomsFailure{}));
}

} // namespace kelvara::protocol
