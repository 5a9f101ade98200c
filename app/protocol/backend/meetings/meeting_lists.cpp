/*
 * Fetches the planned, favourite and history lists and changes the history and the favourites. The
 * three lists share one path: pageRequest builds the request, readPage calls and maps, and
 * fetchPage logs the outcome and picks the failure. Deleting and marking as favourite talk to the
 * call wrapper directly and log for themselves. In both cases the detailed error goes to the log,
 * while the caller gets a failure that names the operation.
 */
#include "protocol/backend/meetings/grpc_meeting_repository.h"

#include "base/values/json_form.h"
#include "models/history/history_mappers.h"
#include "protocol/backend/meetings/reply_json.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/grpc/server_error_mapper.h"

using namespace Qt::StringLiterals;

namespace kelvara::protocol {
namespace {

// Every page asks for 20 rows, whatever its caller passed.
constexpr int kPageLimit = 20;

// One list page: the call, its reply's JSON form read by Model, then mapped. The error's
// text is what the failure record carries.
template <class Method, class Model, class Entity>
QCoro::Task<std::expected<Entity, QString>>
readPage(ServerErrorMapper &calls, typename Method::Request request, Entity (*map)(const Model &))
{
    auto calling = calls.call<Method>(std::move(request)); // named: see failure_or_task.h
    auto reply = co_await calling;
    // Both kinds of error, a failed call and an unreadable reply, become plain text here, because
    // fetchPage only writes them to the log.
    if (!reply)
        co_return std::unexpected(describe(reply.error()));
    // Default fields are left out here, so a row whose id is an empty string arrives without that
    // key.
    const FailureOr<Json> json = replyJson(*reply);
    FailureOr<Model> model = json ? readJson<Model>(*json) : failureOf(json.error());
    if (!model)
        co_return std::unexpected(kelvaraText(model.error()));
    co_return map(*model);
}

// Gives "with skip: 40, limit: 20" for a page with skip 40; the limit shown is the one sent, not
// the one in page.
QString pageText(const models::PageRequest &page)
{
    return u"with skip: "_s + QString::number(page.skip) + u", limit: "_s +
           QString::number(kPageLimit);
}

// How a page call is written to the event log, and what its failure is.
struct PageRecord {
    LogEventType type;
    QString fetched; // "... fetched successfully with skip: ..."
    QString failed;  // "Failed to fetch ...: " and the error
    Failure failure;
};

// Takes the request, the record and the page by value because its callers are plain functions that
// return the task at once: their temporaries are gone when the coroutine resumes. Only the mapper
// and the log are references, and those belong to the repository's owner.
template <class Method, class Model, class Entity>
QCoro::Task<FailureOr<Entity>>
fetchPage(ServerErrorMapper &calls, EventLogSink &log, typename Method::Request request,
          Entity (*map)(const Model &), PageRecord record, models::PageRequest page)
{
    auto reading = readPage<Method>(calls, std::move(request), map); // named: see failure_or_task.h
    auto read = co_await reading;
    if (!read) {
        log.logEvent(record.type, LogType::error,
                     u"Failed to fetch "_s + record.failed + u": "_s + read.error());
        // The record's failure is fixed by the list being fetched; the cause, such as a timeout,
        // is found only in the log line above.
        co_return failureOf(std::move(record.failure));
    }
    log.logEvent(record.type, LogType::info,
                 record.fetched + u" fetched successfully "_s + pageText(page));
    // The move takes the entity out of the expected and wraps it as a successful FailureOr.
    co_return std::move(*read);
}

// Works for any request type with skip and limit setters, which lets the three lists share it.
template <class Request> Request pageRequest(const models::PageRequest &page)
{
    Request request;
    request.set_skip(page.skip);
    request.set_limit(kPageLimit);
    return request;
}

} // namespace

QCoro::Task<FailureOr<models::RoomPlannedPageEntity>>
GrpcMeetingRepository::fetchPlannedRooms(models::PageRequest page)
{
    using Method = rpc::RoomService::GetPlannedRooms;
    // Only Method is spelled out; the model and the entity are deduced from the mapping function,
    // so changing that function also changes which model the reply is read into.
    return fetchPage<Method>(m_calls, m_log, pageRequest<Method::Request>(page),
                             &models::toRoomPlannedPage,
                             {LogEventType::fetchPlannedRooms, u"Planned rooms"_s,
                              u"planned rooms"_s, PlannedMeetingsFailure{}},
                             page);
}

QCoro::Task<FailureOr<models::RoomPageEntity>>
GrpcMeetingRepository::fetchFavoriteRooms(models::PageRequest page)
{
    using Method = rpc::UserRoomHistoryService::GetUserRoomFavorite;
    return fetchPage<Method>(m_calls, m_log, pageRequest<Method::Request>(page),
                             &models::toFavouriteRoomsPage,
                             {LogEventType::fetchRoomsFavorites, u"User rooms favorites"_s,
                              u"user rooms favorites"_s, FavoriteMeetingsFailure{}},
                             page);
}

QCoro::Task<FailureOr<models::RoomPageEntity>>
GrpcMeetingRepository::fetchHistoryRooms(models::PageRequest page)
{
    using Method = rpc::UserRoomHistoryService::GetUserRoomHistory;
    // Named, unlike in the other lists, because one more field has to be set before it is moved
    // on.
    auto request = pageRequest<Method::Request>(page);
    request.set_onlyfavorites(false);
    return fetchPage<Method>(m_calls, m_log, std::move(request), &models::toHistoryRoomsPage,
                             {LogEventType::fetchRoomsHistory, u"User rooms history"_s,
                              u"user rooms history"_s, MeetingHistoryFailure{}},
                             page);
}

QCoro::Task<FailureOr<Unit>>
GrpcMeetingRepository::deleteHistoryRooms(models::DeleteRoomHistoryParams params)
{
    wire::DeleteUserRoomHistoryRequest request;
    // An empty list is not caught here: the call is still made, with no ids in it.
    for (const QString &id : params.roomIds)
        request.add_roomids(id.toStdString());
    auto calling = m_calls.call<rpc::UserRoomHistoryService::DeleteUserRoomHistory>(request);
    auto result = co_await calling;
    if (!result) {
        m_log.logEvent(LogEventType::deleteRoom, LogType::error,
                       u"Failed to delete rooms: "_s + describe(result.error()));
        co_return failureOf(DeleteMeetingFailure{});
    }
    // For the ids a and b the record reads "roomIds: [a, b], deleteAll: null"; the deleteAll part
    // is fixed text.
    m_log.logEvent(LogEventType::deleteRoom, LogType::info,
                   u"Rooms deleted successfully with roomIds: ["_s + params.roomIds.join(u", "_s) +
                       u"], deleteAll: null"_s);
    co_return FailureOr<Unit>(Unit{}); // not a bare Unit{}: see room_calls.h
}

// params is taken by value, so the room id is still there for the log records after the call has
// suspended.
QCoro::Task<FailureOr<Unit>>
GrpcMeetingRepository::setRoomFavorite(models::SetRoomFavouriteParams params)
{
    wire::SetUserRoomFavoriteRequest request;
    request.set_roomid(params.roomId.toStdString());
    request.set_favorite(params.favorite);
    auto calling = m_calls.call<rpc::UserRoomHistoryService::SetUserRoomFavorite>(request);
    auto result = co_await calling;
    if (result) {
        m_log.logEvent(LogEventType::setRoomFavorite, LogType::info,
                       u"Room "_s + params.roomId + u" favorite status set to "_s +
                           (params.favorite ? u"true"_s : u"false"_s));
        co_return FailureOr<Unit>(Unit{});
    }
    const CallError &error = result.error();
    // isFailure is asked before the failure is looked at. This refusal has its own branch so that
    // the caller can tell it from a general error, and it is logged as a warning.
    if (error.isFailure() && error.failure.is<NonPermanentRoomFailure>()) {
        m_log.logEvent(LogEventType::setRoomFavorite, LogType::warning,
                       u"Attempted to set non-permanent room "_s + params.roomId +
                           u" as favorite"_s);
        co_return failureOf(NonPermanentRoomFailure{});
    }
    m_log.logEvent(LogEventType::setRoomFavorite, LogType::error,
                   u"Failed to set room "_s + params.roomId + u" as favorite: "_s +
                       describe(error));
    // Any other error, mapped or passed on, ends as this one failure.
    co_return failureOf(ChangeFavoriteFailure{});
}

} // namespace kelvara::protocol
