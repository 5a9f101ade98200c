#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace kelvara {

class TimerClock;

// A QTimer whose time a test can take over: one started while a TimerClock exists on its
// thread waits for that clock instead of the event loop.
class DelayTimer final : public QObject {
    Q_OBJECT
public:
    explicit DelayTimer(QObject *parent = nullptr);
    ~DelayTimer() override;
    DelayTimer(const DelayTimer &) = delete;
    DelayTimer &operator=(const DelayTimer &) = delete;

    void setInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    [[nodiscard]] std::chrono::milliseconds interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    void setTimerType(Qt::TimerType type) { m_timer.setTimerType(type); }
    // Starts the whole interval anew, also when running.
    void start();
    void stop();
    [[nodiscard]] bool isActive() const;
    // -1 ms when not running.
    [[nodiscard]] std::chrono::milliseconds remainingTime() const;

    // Calls `action` once after `delay`, unless `context` is gone by then.
    static void singleShot(std::chrono::milliseconds delay, QObject *context,
                           std::function<void()> action);

Q_SIGNALS:
    void timeout();

private:
    friend class TimerClock;
    void elapse();

    QTimer m_timer;
    std::chrono::milliseconds m_interval{0};
    bool m_singleShot = false;
    TimerClock *m_clock = nullptr; // while the timer waits for it
};

// The time of the DelayTimers started on its thread while it exists.
class TimerClock {
public:
    TimerClock(const TimerClock &) = delete;
    TimerClock &operator=(const TimerClock &) = delete;

    [[nodiscard]] static TimerClock *current();

    // The wall-clock time of its present moment (see wallClockNow()).
    [[nodiscard]] virtual QDateTime wallTime() const = 0;

protected:
    TimerClock();
    virtual ~TimerClock();

    // `timer` is due one interval from now.
    virtual void schedule(DelayTimer &timer) = 0;
    virtual void cancel(DelayTimer &timer) = 0;
    [[nodiscard]] virtual std::chrono::milliseconds remaining(const DelayTimer &timer) const = 0;

    // For a timer taken off the schedule: its time has come.
    static void elapse(DelayTimer &timer) { timer.elapse(); }
    // For a timer taken off the schedule that will not fire: it stops.
    static void release(DelayTimer &timer) { timer.m_clock = nullptr; }

private:
    friend class DelayTimer;
    TimerClock *m_previous;
};

} // namespace kelvara
