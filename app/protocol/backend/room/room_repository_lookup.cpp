/*
 * Looks up a room, joins it and fetches its room token. The requests helpers translate between
 * models and wire messages around the calls. getRoom and getRoomToken map the reply and leave the
 * outcome to OutcomeRecorder; joinRoom writes its own records, since a plan can hold just one
 * failure prefix and one choice for mapped failures, while a refused join has several texts and
 * kinds.
 */
#include "protocol/backend/room/grpc_room_repository.h"
#include "protocol/backend/room/repository_outcome.h"
#include "protocol/backend/room/room_calls.h"
#include "protocol/backend/room/room_requests.h"

using namespace Qt::StringLiterals;

namespace kelvara::protocol {

QCoro::Task<FailureOr<models::RoomInfoModel>>
GrpcRoomRepository::getRoom(models::GetRoomParams params)
{
    auto result = co_await m_calls.call<rpc::RoomService::GetRoom>(requests::getRoom(params));
    CallResult<models::RoomInfoModel> info = mapValue(result, &requests::roomInfo);
    // No texts, so a successful lookup leaves no record, and every error reaches the caller as
    // UnexpectedFailure, a mapped NotFoundFailure included.
    co_return OutcomeRecorder(m_log).settle(std::move(info),
                                            {.eventType = LogEventType::unknown,
                                             .success = std::nullopt,
                                             .failurePrefix = std::nullopt,
                                             .exceptionPrefix = std::nullopt,
                                             .onFailure = FailureChoice::unexpected(),
                                             .onException = FailureChoice::unexpected()});
}

namespace {

// JoinRoom tells its refusals apart, each with its own record.
Failure joinRoomFailure(EventLogSink &log, const CallError &error)
{
    const auto record = [&](const QString &text) {
        log.logEvent(LogEventType::joinRoom, LogType::error, text);
    };
    // Handled first: the tests below read error.failure, which counts only when the wrapper mapped
    // one.
    if (!error.isFailure()) {
        record(u"Exception occurred: "_s + describe(error));
        return JoinRoomFailure{};
    }
    const Failure &failure = error.failure;
    // Refusals passed on unchanged, each with a fixed text in place of describe(error). The first
    // match wins; a new kind can be added as one more row.
    const std::pair<bool, QString> known[] = {
        {failure.is<UserBannedFailure>(), u"User is banned from joining the room."_s},
        {failure.is<AuthorizedUsersOnlyFailure>(),
         u"User authentication is required to join the room."_s},
        {failure.is<InviteAlreadyUsedFailure>(),
         u"Invite link has already been used by another user."_s},
        {failure.is<AnotherInviteAcceptedFailure>(), u"User tried to join with another invite."_s},
        {failure.is<InviteNotFoundFailure>(), u"User invite not found."_s},
    };
    for (const auto &[matches, text] : known)
        if (matches) {
            record(text);
            return failure;
        }
    // The general NotFoundFailure is narrowed to RoomNotFoundFailure. It is tested after the
    // table, so a missing invite has already returned with its own kind.
    if (failure.is<NotFoundFailure>()) {
        record(u"Room not found."_s);
        return RoomNotFoundFailure{};
    }
    record(u"Failed to join room: "_s + describe(error));
    return JoinRoomFailure{};
}

} // namespace

QCoro::Task<FailureOr<models::JoinRoomResult>>
GrpcRoomRepository::joinRoom(models::JoinRoomParams params)
{
    auto result = co_await m_calls.call<rpc::RoomService::JoinRoom>(requests::joinRoom(params));
    if (!result)
        co_return failureOf(joinRoomFailure(m_log, result.error()));
    // A join to r1 without an invite logs "Joined room successfully: roomId: r1, inviteId: null".
    m_log.logEvent(LogEventType::joinRoom, LogType::info,
                   u"Joined room successfully: roomId: "_s + params.roomId + u", inviteId: "_s +
                       params.inviteId.value_or(u"null"_s));
    co_return requests::joinRoomResult(*result);
}

QCoro::Task<FailureOr<QString>> GrpcRoomRepository::getRoomToken(models::GetRoomTokenParams params)
{
    auto result = co_await m_calls.call<rpc::RoomManagerService::GetRoomToken>(
        requests::getRoomToken(params));
    CallResult<QString> token = mapValue(result, [](const wire::GetRoomTokenResponse &response) {
        return QString::fromStdString(response.roomtoken());
    });
    // The token itself stays out of the success record, which names only the room. Both kinds of
    // error return RoomTokenFailure, so the prefix in the log is what separates them.
    co_return OutcomeRecorder(m_log).settle(
        std::move(token),
        {.eventType = LogEventType::getRoomToken,
         .success = u"Room token retrieved successfully for roomId: "_s + params.roomId,
         .failurePrefix = u"Failed to get room token: "_s,
         .exceptionPrefix = u"Exception occurred: "_s,
         .onFailure = FailureChoice::as(RoomTokenFailure{}),
         .onException = FailureChoice::as(RoomTokenFailure{})});
}

} // namespace kelvara::protocol
