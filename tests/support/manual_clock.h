#pragma once

#include "base/time/delay_timer.h"

#include <QDateTime>
#include <QtGlobal>

#include <chrono>
#include <memory>
#include <vector>

namespace kelvara::testing {

// Time moved by hand for the Qt animations, the DelayTimers and the wall clock of the thread, so
// a test sees any moment of a transition or a delay exactly and never waits one out. Made before
// what it times: timers started earlier keep the event loop's time.
class ManualClock final : public TimerClock {
public:
    static constexpr qint64 kFrameMs = 16; // a screen's frame, as Qt's animation timer ticks

    ManualClock();
    ~ManualClock() override;

    // Moves time on by `by`: animations move frame by frame, at the end and before each timer
    // due on the way fires at its moment. Posted work runs after each step.
    void advance(std::chrono::milliseconds by);
    [[nodiscard]] std::chrono::milliseconds now() const { return std::chrono::milliseconds(m_now); }
    // Whether a timer is due at that moment: a test waits for it to be started, not a time.
    [[nodiscard]] bool hasTimerDueAt(std::chrono::milliseconds due) const;

    // The wall clock reads `at` now and moves on with advance(); it starts at the real time.
    void setWallTime(const QDateTime &at);
    [[nodiscard]] QDateTime wallTime() const override;

    // Lets work posted to the event loop run (animation starts, deferred calls) without moving
    // time; real timers do not fire.
    static void settle();

private:
    class Frames;
    struct Scheduled {
        DelayTimer *timer;
        qint64 due;
        quint64 order; // timers due together fire in the order they were started
    };

    void schedule(DelayTimer &timer) override;
    void cancel(DelayTimer &timer) override;
    [[nodiscard]] std::chrono::milliseconds remaining(const DelayTimer &timer) const override;
    void fireDue(qint64 until);

    qint64 m_now = 0;
    QDateTime m_wallAtZero = QDateTime::currentDateTimeUtc(); // the wall time when m_now was 0
    std::unique_ptr<Frames> m_frames;
    std::vector<Scheduled> m_scheduled;
    quint64 m_started = 0;
};

} // namespace kelvara::testing
