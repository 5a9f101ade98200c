/*
 * Two watchers on the meeting's state drive one timer: a change in the number of others starts or
 * cancels it, while the end of being alone and recording cancels it. The timer and the user's
 * answer both test that condition afresh, so neither acts on a state that has passed.
 */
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
{
    m_reminder.setInterval(kPeriod);
    connect(&m_reminder, &DelayTimer::timeout, this, [this] {
        if (aloneRecording() && m_asks.remind)
            m_asks.remind();
    });
    // The watchers are first called now, with what is: that is no change.
    meeting.watch(
        this,
        [](const models::RoomNewState &state) { return state.lists.remoteParticipantList.size(); },
        [this](qsizetype) {
            if (m_watching)
                othersChanged();
        });
    meeting.watch(this, isAloneRecording, [this](bool alone) {
        if (m_watching && !alone)
            cancel();
    });
    // Must stay after both watch calls: set earlier, a room already alone and recording at
    // construction would ask at once.
    m_watching = true;
}

RecordingReminderPolicy::~RecordingReminderPolicy()
{
    m_reminder.stop();
}

void RecordingReminderPolicy::answer(bool finish)
{
    // False once the meeting holder is destroyed, so the pointer below is valid.
    if (finish && aloneRecording())
        m_meeting->add(models::meeting_room_event::StopRecording{});
}

void RecordingReminderPolicy::othersChanged()
{
    // Of two others, the first to leave (2 to 1) cancels; the last (1 to 0) asks now and starts
    // the timer.
    if (!aloneRecording()) {
        cancel();
        return;
    }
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

bool RecordingReminderPolicy::aloneRecording() const
{
    return m_meeting && isAloneRecording(m_meeting->state());
}

} // namespace kelvara::room
