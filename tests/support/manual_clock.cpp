#include "support/manual_clock.h"

#include <QAnimationDriver>
#include <QCoreApplication>

#include <algorithm>

namespace kelvara::testing {

// Drives Qt's animation timer with the clock's time instead of the screen's frames.
class ManualClock::Frames final : public QAnimationDriver {
public:
    explicit Frames(const qint64 &now)
        : m_now(now)
    {
        install();
    }
    ~Frames() override { uninstall(); } // running animations go on in real time

    qint64 elapsed() const override { return m_elapsed; }

    // Moves running animations on to the clock's present moment.
    void catchUp()
    {
        if (!isRunning() || m_now == m_moved)
            return; // no animation runs, or it is there already
        m_elapsed += m_now - m_moved;
        m_moved = m_now;
        advanceAnimation();
    }

protected:
    void start() override
    {
        QAnimationDriver::start();
        // Qt starts its animation time from a wall-clock reading, which may be a millisecond
        // late. A tick with time going backwards moves nothing but makes Qt take this moment
        // as its last tick, so animations count exactly from the clock's present moment.
        m_elapsed = -kResync;
        m_moved = m_now;
        advanceAnimation();
    }

private:
    static constexpr qint64 kResync = 1'000'000;
    const qint64 &m_now;
    qint64 m_moved = 0;
    qint64 m_elapsed = 0;
};

ManualClock::ManualClock()
    : m_frames(std::make_unique<Frames>(m_now))
{
}

ManualClock::~ManualClock()
{
    for (const Scheduled &s : m_scheduled)
        release(*s.timer);
}

void ManualClock::setWallTime(const QDateTime &at)
{
    m_wallAtZero = at.toUTC().addMSecs(-m_now);
}

QDateTime ManualClock::wallTime() const
{
    return m_wallAtZero.addMSecs(m_now);
}

void ManualClock::settle()
{
    // Work posted while posted work runs waits for the next round: an animation's start
    // takes two. Objects deleted later go as the event loop would let them.
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void ManualClock::advance(std::chrono::milliseconds by)
{
    const qint64 end = m_now + by.count();
    settle();
    fireDue(m_now);
    while (m_now < end) {
        const qint64 frame = std::min(end, (m_now / kFrameMs + 1) * kFrameMs);
        fireDue(frame);
        m_now = frame;
        m_frames->catchUp();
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
        // What the timer starts counts from its moment, for animations too.
        m_now = std::max(m_now, next->due);
        m_scheduled.erase(next); // a repeating timer is scheduled anew from its moment
        m_frames->catchUp();
        settle();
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

bool ManualClock::hasTimerDueAt(std::chrono::milliseconds due) const
{
    return std::ranges::any_of(m_scheduled,
                               [&](const Scheduled &s) { return s.due == due.count(); });
}

std::chrono::milliseconds ManualClock::remaining(const DelayTimer &timer) const
{
    const auto it = std::ranges::find(m_scheduled, &timer, &Scheduled::timer);
    return std::chrono::milliseconds(it == m_scheduled.end() ? -1 : it->due - m_now);
}

} // namespace kelvara::testing
