/*
 * Counts seconds down to 0 on a one-second timer. start sets the value and tick lowers it, and
 * both emit changed, after which listeners read remaining.
 */
#include "features/polls/state/poll_countdown.h"

namespace kelvara::polls {

PollCountdown &PollCountdown::instance()
{
    static PollCountdown *countdown = new PollCountdown; // lives for the process
    return *countdown;
}

PollCountdown::PollCountdown()
{
    m_timer.setInterval(std::chrono::seconds(1));
    connect(&m_timer, &DelayTimer::timeout, this, &PollCountdown::tick);
}

void PollCountdown::start(int seconds)
{
    m_timer.stop();
    if (seconds <= 0) {
        m_remaining.reset();
        Q_EMIT changed();
        return;
    }
    m_remaining = seconds;
    m_timer.start();
    Q_EMIT changed();
}

void PollCountdown::stop()
{
    m_timer.stop();
    m_remaining.reset();
}

void PollCountdown::tick()
{
    if (!m_remaining)
        return;
    *m_remaining -= 1;
    // start(2) announces 2, 1 and 0; the 0 is kept, so remaining still has a value afterwards.
    if (*m_remaining <= 0) {
        *m_remaining = 0;
        m_timer.stop();
    }
    Q_EMIT changed();
}

} // namespace kelvara::polls
