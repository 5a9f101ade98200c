#pragma once

#include "base/state/failure_or_task.h"
#include "base/values/fields.h"
#include "models/history/history_entities.h"
#include "models/history/list_requests.h"
#include "models/room/room_params.h"

#include <qcoro/qcorotask.h>

#include <functional>

namespace kelvara::protocol {

// Creating meetings, the three meeting lists of the home and reading past meetings. The sessions
// reply travels on as its proto3 JSON form, which the history models read. Made by the backend
// module (GrpcMeetingRepository).
class MeetingRepository {
public:
    virtual ~MeetingRepository() = default;

    // createRoomWithParams: the new room's id.
    virtual QCoro::Task<FailureOr<QString>> createRoom(models::CreateRoomParams params) = 0;

    // The list calls: each writes one event-log record and never throws. A page always asks
    // for 20 rows.
    virtual QCoro::Task<FailureOr<models::RoomPlannedPageEntity>>
    fetchPlannedRooms(models::PageRequest page) = 0;
    virtual QCoro::Task<FailureOr<models::RoomPageEntity>>
    fetchFavoriteRooms(models::PageRequest page) = 0;
    virtual QCoro::Task<FailureOr<models::RoomPageEntity>>
    fetchHistoryRooms(models::PageRequest page) = 0;
    virtual QCoro::Task<FailureOr<Unit>>
    deleteHistoryRooms(models::DeleteRoomHistoryParams params) = 0;
    // NonPermanentRoomFailure for a temporary meeting.
    virtual QCoro::Task<FailureOr<Unit>> setRoomFavorite(models::SetRoomFavouriteParams params) = 0;
    // GetRoomSessionParticipants from skip 0; any failure is SessionParticipantsFailure.
    virtual QCoro::Task<FailureOr<models::RoomParticipantsPageEntity>>
    fetchSessionParticipants(models::GetRoomSessionParticipantsParams params) = 0;

    // GetRoomSessions, read by `read` from the reply's JSON; a reply `read` refuses
    // is a failed call like any other.
    template <class Page>
    QCoro::Task<FailureOr<Page>> getRoomSessions(models::GetRoomSessionsParams params,
                                                 std::function<FailureOr<Page>(const Json &)> read)
    {
        auto json = co_await getRoomSessionsJson(params);
        FailureOr<Page> page = json ? read(*json) : FailureOr<Page>(failureOf(json.error()));
        co_return recordSessions(params.roomId, std::move(page));
    }

protected:
    virtual QCoro::Task<FailureOr<Json>>
    getRoomSessionsJson(models::GetRoomSessionsParams params) = 0;
    virtual void sessionsFetched(const QString &roomId) = 0;
    virtual void sessionsFailed(const QString &roomId, const Failure &failure) = 0;

private:
    template <class Page>
    FailureOr<Page> recordSessions(const QString &roomId, FailureOr<Page> page)
    {
        if (!page) {
            sessionsFailed(roomId, page.error());
            return failureOf(GetRoomSessionsFailure{});
        }
        sessionsFetched(roomId);
        return page;
    }
};

} // namespace kelvara::protocol
