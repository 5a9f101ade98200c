#include "base/time/wall_clock.h"

#include "base/time/delay_timer.h"

namespace kelvara {

QDateTime wallClockNow()
{
    if (const auto *clock = TimerClock::current())
        return clock->wallTime();
    return QDateTime::currentDateTimeUtc();
}

qint64 wallClockMsSinceEpoch()
{
    return wallClockNow().toMSecsSinceEpoch();
}

} // namespace kelvara
