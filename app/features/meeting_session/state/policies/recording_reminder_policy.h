#pragma once

#include "base/time/delay_timer.h"
#include "features/meeting_session/state/meeting_room_holder.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

namespace kelvara::room {

// A moderator left alone in a room that records is asked whether to end the recording: when the
// number of others changes and leaves them alone, and every period after, until someone comes
// back, the rights go or the recording ends. Starting a recording alone asks nothing: the
// question is about the others having gone.
class RecordingReminderPolicy final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kPeriod{600};

    struct Asks {
        std::function<void()> remind;   // ask the question (once at a time)
        std::function<void()> withdraw; // the question is moot: take it back unanswered
    };

    RecordingReminderPolicy(MeetingRoomHolder &meeting, Asks asks, QObject *parent = nullptr);
    ~RecordingReminderPolicy() override;

    [[nodiscard]] bool isRunning() const { return m_reminder.isActive(); }
    // The user's answer: only a question still in force may end the recording.
    void answer(bool finish);

private:
    void othersChanged();
    void cancel();
    [[nodiscard]] bool aloneRecording() const;

    QPointer<MeetingRoomHolder> m_meeting;
    Asks m_asks;
    DelayTimer m_reminder;
    bool m_watching = false;
};

// A moderator with nobody else in the room while it records.
[[nodiscard]] bool isAloneRecording(const models::RoomNewState &state);

} // namespace kelvara::room
