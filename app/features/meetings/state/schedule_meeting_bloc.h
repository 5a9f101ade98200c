#pragma once

#include "base/state/state_holder.h"
#include "models/meetings/meeting_details_values.h"
#include "protocol/room/room_use_cases.h"

namespace kelvara::meetings {

// Behind the scheduling form: keeps the planned meeting's time range, repetition, access and
// invited e-mails, checks the times and creates the planned meeting.
class ScheduleMeetingBloc final
    : public StateHolder<models::ScheduleMeetingState, models::ScheduleMeetingEvent> {
public:
    explicit ScheduleMeetingBloc(protocol::CreateRoomUseCase createRoom, QObject *parent = nullptr);

    // The invited e-mails in the order they were added (the state keeps them as a set).
    [[nodiscard]] const QStringList &emailsInOrder() const { return m_emailOrder; }

private:
    void onStartTimeChange(const models::schedule_meeting_event::StartTimeChange &event);
    void onEndTimeChange(const models::schedule_meeting_event::EndTimeChange &event);
    void onChangeStartDate(const models::schedule_meeting_event::ChangeStartDate &event);
    void onChangeEndDate(const models::schedule_meeting_event::ChangeEndDate &event);
    void onAddEmail(const models::schedule_meeting_event::AddEmail &event);
    void onRemoveEmail(const models::schedule_meeting_event::RemoveEmail &event);
    QCoro::Task<> onScheduleMeeting(const models::schedule_meeting_event::ScheduleMeeting &event,
                                    Emitter emit);

    protocol::CreateRoomUseCase m_createRoom;
    QStringList m_emailOrder;
};

} // namespace kelvara::meetings
