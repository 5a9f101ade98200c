/*
 * Declares the meeting repository that sends its calls through ServerErrorMapper and reports to an
 * EventLogSink. The public methods return tasks, while the protected ones supply the session JSON
 * and write the session log records for the base class.
 */
#pragma once

#include "protocol/event_log/event_log_sink.h"
#include "protocol/meetings/meeting_repository.h"

namespace kelvara::protocol {

class ServerErrorMapper;

// The meeting calls over the call wrapper, each writing its event-log record.
class GrpcMeetingRepository final : public MeetingRepository {
public:
    GrpcMeetingRepository(ServerErrorMapper &calls, EventLogSink &log)
        : m_calls(calls)
        , m_log(log)
    {
    }

    QCoro::Task<FailureOr<QString>> createRoom(models::CreateRoomParams params) override;

    QCoro::Task<FailureOr<models::RoomPlannedPageEntity>>
    fetchPlannedRooms(models::PageRequest page) override;
    QCoro::Task<FailureOr<models::RoomPageEntity>>
    fetchFavoriteRooms(models::PageRequest page) override;
    QCoro::Task<FailureOr<models::RoomPageEntity>>
    fetchHistoryRooms(models::PageRequest page) override;
    QCoro::Task<FailureOr<Unit>>
    deleteHistoryRooms(models::DeleteRoomHistoryParams params) override;
    QCoro::Task<FailureOr<Unit>> setRoomFavorite(models::SetRoomFavouriteParams params) override;
    QCoro::Task<FailureOr<models::RoomParticipantsPageEntity>>
    fetchSessionParticipants(models::GetRoomSessionParticipantsParams params) override;

protected:
    // Returns the raw JSON and logs nothing; the two hooks below write the records for sessions.
    QCoro::Task<FailureOr<Json>> getRoomSessionsJson(models::GetRoomSessionsParams params) override;
    void sessionsFetched(const QString &roomId) override;
    void sessionsFailed(const QString &roomId, const Failure &failure) override;

private:
    // Neither reference is owned. Tasks use both after they resume, so the mapper, the log and
    // this repository have to outlive every running task.
    ServerErrorMapper &m_calls;
    EventLogSink &m_log;
};

} // namespace kelvara::protocol
