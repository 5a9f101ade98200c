#pragma once

#include "base/state/state_holder.h"
#include "models/meetings/meeting_details_values.h"
#include "protocol/meetings/meeting_list_use_cases.h"
#include "protocol/room/room_records_repository.h"

#include <chrono>

namespace kelvara::meetings {

// The details of one past meeting: its sessions (all, or those of one day), the selected one,
// that session's participants (six, all, or those a search finds) and its recordings. Replies
// for a session no longer selected are dropped, and the latest search wins.
class MeetingDetailsBloc final
    : public StateHolder<models::MeetingDetailsState, models::MeetingDetailsEvent> {
public:
    static constexpr std::chrono::milliseconds searchQuiet{500};
    static constexpr int firstParticipants = 6;
    static constexpr int searchLimit = 10;

    MeetingDetailsBloc(protocol::MeetingRepository &sessions,
                       protocol::GetRoomSessionParticipantsUseCase participants,
                       protocol::RoomRecordsRepository &records, QObject *parent = nullptr);

private:
    QCoro::Task<> onFetchRoomSessions(const models::meeting_details_event::FetchRoomSessions &e,
                                      Emitter emit);
    QCoro::Task<> onFetchParticipants(Emitter emit);
    QCoro::Task<> onFetchAllParticipants(Emitter emit);
    QCoro::Task<> onFetchRoomRecords(const models::meeting_details_event::FetchRoomRecords &e,
                                     Emitter emit);
    QCoro::Task<> onSearch(const models::meeting_details_event::SearchParticipants &e,
                           Emitter emit);

    protocol::MeetingRepository &m_sessions;
    protocol::GetRoomSessionParticipantsUseCase m_participants;
    protocol::RoomRecordsRepository &m_records;
};

} // namespace kelvara::meetings
