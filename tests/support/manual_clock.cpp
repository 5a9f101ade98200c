#include "support/manual_clock.h"

#include <QAnimationDriver>
#include <QCoreApplication>

#include <algorithm>

namespace kelvara::testing {

// Drives Qt's animation timer with the clock's frames instead of the screen's.
class ManualClock::Frames final : public QAnimationDriver {
public:
    Frames() { install(); }
    ~Frames() override { uninstall(); } // running animations go on in real time

    qint64 elapsed() const override { return m_elapsed; }

    void tick(qint64 ms)
    {
        if (!isRunning())
            return; // no animation runs
        m_elapsed += ms;
        advanceAnimation();
    }

protected:
    void start() override
    {
        QAnimationDriver::start();
        // Qt starts its animation time from a wall-clock reading, which may be a millisecond
        // late. A tick with time going backwards moves nothing but makes Qt take this moment
        // as its last tick, so the next tick moves animations by exactly the frame.
        m_elapsed = -kResync;
        advanceAnimation();
    }

private:
    static constexpr qint64 kResync = 1'000'000;
    qint64 m_elapsed = 0;
};

ManualClock::ManualClock()
    : m_frames(std::make_unique<Frames>())
{
}

ManualClock::~ManualClock()
{
    for (const Scheduled &s : m_scheduled)
        release(*s.timer);
}

void ManualClock::settle()
{
    // Work posted while posted work runs waits for the next round: startings of animations
    // take two.
    for (int round = 0; round < 5; ++round)
        QCoreApplication::sendPostedEvents();
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    const qint64 end = m_now + by.count();
    settle();
    fireDue(m_now);
    while (m_now < end) {
        const qint64 frame = std::min(end, (m_framed / kFrameMs + 1) * kFrameMs);
        fireDue(frame);
        m_frames->tick(frame - m_framed);
        m_now = m_framed = frame;
        settle();
        fireDue(m_now);
    }
}

void ManualClock::fireDue(qint64 until)
{
    for (;;) {
        const auto next = std::min_element(
            m_scheduled.begin(), m_scheduled.end(), [](const Scheduled &a, const Scheduled &b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next == m_scheduled.end() || next->due > until)
            return;
        DelayTimer &timer = *next->timer;
        m_now = std::max(m_now, next->due);
        m_scheduled.erase(next); // a repeating timer is scheduled anew from its moment
        elapse(timer);
        settle();
    }
}

void ManualClock::schedule(DelayTimer &timer)
{
    m_scheduled.push_back({&timer, m_now + timer.interval().count(), m_started++});
}

void ManualClock::cancel(DelayTimer &timer)
{
    std::erase_if(m_scheduled, [&](const Scheduled &s) { return s.timer == &timer; });
}

std::chrono::milliseconds ManualClock::remaining(const DelayTimer &timer) const
{
    const auto it = std::ranges::find(m_scheduled, &timer, &Scheduled::timer);
    return std::chrono::milliseconds(it == m_scheduled.end() ? -1 : it->due - m_now);
}

} // namespace kelvara::testing
