#pragma once

#include "base/time/delay_timer.h"

#include <QObject>

#include <optional>

namespace kelvara::polls {

// The running poll's countdown, one for the process: the remaining seconds (none while no
// poll counts down), lowered every second until 0.
class PollCountdown final : public QObject {
    Q_OBJECT
public:
    static PollCountdown &instance();

    // A time at or below 0 starts nothing: the poll's time is over, so no countdown shows.
    // Listeners hear of the start and of every second.
    void start(int seconds);
    // Cancels it without telling the listeners.
    void stop();
    [[nodiscard]] std::optional<int> remaining() const { return m_remaining; }
    [[nodiscard]] bool isRunning() const { return m_timer.isActive(); }

Q_SIGNALS:
    void changed();

private:
    PollCountdown();
    void tick();

    DelayTimer m_timer;
    std::optional<int> m_remaining;
};

} // namespace kelvara::polls
