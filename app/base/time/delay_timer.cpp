#include "base/time/delay_timer.h"

#include <utility>

namespace kelvara {

namespace {
thread_local TimerClock *t_clock = nullptr;
}

DelayTimer::DelayTimer(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &DelayTimer::timeout);
}

DelayTimer::~DelayTimer()
{
    stop();
}

void DelayTimer::start()
{
    stop();
    if (auto *clock = TimerClock::current()) {
        m_clock = clock;
        clock->schedule(*this);
        return;
    }
    m_timer.setSingleShot(m_singleShot);
    m_timer.start(m_interval);
}

void DelayTimer::stop()
{
    m_timer.stop();
    if (auto *clock = std::exchange(m_clock, nullptr))
        clock->cancel(*this);
}

bool DelayTimer::isActive() const
{
    return m_clock || m_timer.isActive();
}

std::chrono::milliseconds DelayTimer::remainingTime() const
{
    if (m_clock)
        return m_clock->remaining(*this);
    return m_timer.remainingTimeAsDuration();
}

void DelayTimer::singleShot(std::chrono::milliseconds delay, QObject *context,
                            std::function<void()> action)
{
    auto *timer = new DelayTimer(context);
    timer->setSingleShot(true);
    timer->setInterval(delay);
    // As QTimer::singleShot: short delays are kept to the millisecond.
    timer->setTimerType(delay >= std::chrono::seconds(2) ? Qt::CoarseTimer : Qt::PreciseTimer);
    connect(timer, &DelayTimer::timeout, context, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->start();
}

void DelayTimer::elapse()
{
    if (m_singleShot)
        m_clock = nullptr;
    else
        m_clock->schedule(*this);
    Q_EMIT timeout();
}

TimerClock::TimerClock()
    : m_previous(t_clock)
{
    t_clock = this;
}

TimerClock::~TimerClock()
{
    t_clock = m_previous;
}

TimerClock *TimerClock::current()
{
    return t_clock;
}

} // namespace kelvara
