#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace kelvara {

// The present moment for time stamps and countdowns, in UTC. While a TimerClock exists on the
// thread it is that clock's time, so a test moves it together with the DelayTimers.
[[nodiscard]] QDateTime wallClockNow();
[[nodiscard]] qint64 wallClockMsSinceEpoch();

} // namespace kelvara
