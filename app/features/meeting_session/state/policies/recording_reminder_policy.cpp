#include "features/meeting_session/state/policies/recording_reminder_policy.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

namespace kelvara::room {

bool isAloneRecording(const models::RoomNewState &state)
{
    return state.lists.remoteParticipantList.isEmpty() &&
           isModerator(localParticipantMetaOf(state)) && currentRoomMeta(state).recording;
}

RecordingReminderPolicy::RecordingReminderPolicy(MeetingRoomHolder &meeting, Asks asks,
                                                 QObject *parent)
    : QObject(parent)
    , m_meeting(&meeting)
    , m_asks(std::move(asks))
    , m_alone(isAloneRecording(meeting.state()))
{
    m_reminder.setInterval(kPeriod);
    connect(&m_reminder, &DelayTimer::timeout, this, [this] {
        if (m_asks.remind)
            m_asks.remind();
    });
    meeting.watch(this, isAloneRecording, [this](bool alone) {
        if (std::exchange(m_alone, alone) == alone)
            return;
        if (alone)
            start();
        else
            cancel();
    });
}

RecordingReminderPolicy::~RecordingReminderPolicy()
{
    m_reminder.stop();
}

void RecordingReminderPolicy::answer(bool finish)
{
    if (finish && m_alone && m_meeting)
        m_meeting->add(models::meeting_room_event::StopRecording{});
}

void RecordingReminderPolicy::start()
{
    if (m_asks.remind)
        m_asks.remind();
    m_reminder.start();
}

void RecordingReminderPolicy::cancel()
{
    m_reminder.stop();
    if (m_asks.withdraw)
        m_asks.withdraw();
}

} // namespace kelvara::room
