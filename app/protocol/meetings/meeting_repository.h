#pragma once

#include "base/state/failure_or_task.h"
#include "base/values/fields.h"
#include "models/room/room_params.h"
#include "protocol/event_log/event_log_sink.h"

#include <qcoro/qcorotask.h>

#include <functional>

namespace kelvara::protocol {

class ServerErrorMapper;

// Creating meetings and reading past ones. The sessions reply travels on as its
// proto3 JSON form, which the history models read.
class MeetingRepository final {
public:
    MeetingRepository(ServerErrorMapper &calls, EventLogSink &log)
        : m_calls(calls)
        , m_log(log)
    {
    }

    // createRoomWithParams: the new room's id.
    QCoro::Task<FailureOr<QString>> createRoom(models::CreateRoomParams params);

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

private:
    QCoro::Task<FailureOr<Json>> getRoomSessionsJson(models::GetRoomSessionsParams params);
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
    void sessionsFetched(const QString &roomId);
    void sessionsFailed(const QString &roomId, const Failure &failure);

    ServerErrorMapper &m_calls;
    EventLogSink &m_log;
};

} // namespace kelvara::protocol
