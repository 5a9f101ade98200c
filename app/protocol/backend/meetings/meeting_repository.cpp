/*
 * Creates rooms and reads the sessions of past meetings with their participants. Each call goes
 * through the wrapper, and its error is narrowed to a failure the caller can act on while the
 * details go to the event log. createRoom and fetchSessionParticipants log for themselves;
 * getRoomSessionsJson does not, and leaves that to sessionsFetched and sessionsFailed.
 */
#include "protocol/backend/meetings/grpc_meeting_repository.h"

#include "protocol/backend/meetings/reply_json.h"

#include "base/values/json_form.h"
#include "models/history/history_mappers.h"
#include "protocol/backend/room/room_requests.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/grpc/server_error_mapper.h"

using namespace Qt::StringLiterals;

namespace kelvara::protocol {

QCoro::Task<FailureOr<QString>> GrpcMeetingRepository::createRoom(models::CreateRoomParams params)
{
    auto result =
        co_await m_calls.call<rpc::RoomService::CreateRoomV2>(requests::createRoom(params));
    if (result) {
        const QString id = QString::fromStdString(result->roomid());
        m_log.logEvent(LogEventType::createRoom, LogType::info,
                       u"Room created successfully with response: "_s + id);
        co_return id;
    }
    const CallError &error = result.error();
    // The one refusal the caller gets by name; it is tested before the general branch, which would
    // turn it into CreateRoomFailure.
    if (error.isFailure() && error.failure.is<RoomPrivacyDeniedFailure>()) {
        m_log.logEvent(LogEventType::createRoom, LogType::error,
                       u"Room creation denied due to privacy settings."_s);
        co_return failureOf(RoomPrivacyDeniedFailure{});
    }
    // The prefix keeps the two kinds of CallError apart in the log: "Failed to create room" when
    // it holds a failure, "Exception occurred" when it does not. The caller gets the same failure
    // for both.
    m_log.logEvent(LogEventType::createRoom, LogType::error,
                   (error.isFailure() ? u"Failed to create room: "_s : u"Exception occurred: "_s) +
                       describe(error));
    co_return failureOf(CreateRoomFailure{});
}

QCoro::Task<FailureOr<Json>>
GrpcMeetingRepository::getRoomSessionsJson(models::GetRoomSessionsParams params)
{
    auto result = co_await m_calls.call<rpc::UserRoomHistoryService::GetRoomSessions>(
        requests::getRoomSessions(params));
    // Wraps the error's text in UnexpectedFailure, the type from which sessionsFailed takes its
    // log text.
    if (!result)
        co_return failureOf(UnexpectedFailure{describe(result.error())});
    co_return replyJson(*result, DefaultFields::kept);
}

QCoro::Task<FailureOr<models::RoomParticipantsPageEntity>>
GrpcMeetingRepository::fetchSessionParticipants(models::GetRoomSessionParticipantsParams params)
{
    const QString session = u"roomId: "_s + params.roomId + u", roomSid: "_s + params.roomSid;
    auto calling = m_calls.call<rpc::UserRoomHistoryService::GetRoomSessionParticipants>(
        requests::getRoomSessionParticipants(params));
    auto result = co_await std::move(calling);
    // Starts out as the failure, so both error paths below only have to set problem and fall
    // through to the shared log record; success overwrites it and returns early.
    FailureOr<models::RoomParticipantsPageEntity> page = failureOf(SessionParticipantsFailure{});
    QString problem;
    if (!result) {
        problem = describe(result.error());
    } else {
        // Printing or parsing the reply can fail as well; that failure is carried into model, so
        // one check covers both steps.
        const auto json = replyJson(*result, DefaultFields::kept);
        const auto model =
            json ? readJson<models::RoomParticipantsResponseModel>(*json)
                 : FailureOr<models::RoomParticipantsResponseModel>(failureOf(json.error()));
        if (model) {
            m_log.logEvent(LogEventType::getRoomSessionParticipants, LogType::info,
                           u"Fetched participants for "_s + session);
            page = models::toRoomParticipantsPage(*model);
            co_return page;
        }
        problem = kelvaraText(model.error());
    }
    m_log.logEvent(LogEventType::getRoomSessionParticipants, LogType::error,
                   u"Failed to fetch participants for "_s + session + u": "_s + problem);
    co_return page;
}

void GrpcMeetingRepository::sessionsFetched(const QString &roomId)
{
    m_log.logEvent(LogEventType::getRoomSessions, LogType::info,
                   u"Fetched room sessions for roomId: "_s + roomId);
}

void GrpcMeetingRepository::sessionsFailed(const QString &roomId, const Failure &failure)
{
    // An UnexpectedFailure is logged with the text it carries, such as the one set in
    // getRoomSessionsJson; other failures are worded by kelvaraText.
    const auto *unexpected = failure.as<UnexpectedFailure>();
    m_log.logEvent(LogEventType::getRoomSessions, LogType::error,
                   u"Failed to fetch room sessions for roomId: "_s + roomId + u": "_s +
                       (unexpected ? unexpected->error : kelvaraText(failure)));
}

} // namespace kelvara::protocol
