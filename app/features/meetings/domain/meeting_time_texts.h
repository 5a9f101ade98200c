#pragma once

#include "base/language.h"

#include <QDateTime>
#include <QString>

#include <chrono>

namespace kelvara::meetings {

// "Wednesday, 25 December, 10:00 - 10:30": the start's weekday and month named in `language`,
// its first letter upper case, then the start's and the end's time of day.
[[nodiscard]] QString meetingTimeRangeText(const QDateTime &start, const QDateTime &end,
                                           Language language);

// "01:02:05": whole hours (two digits or more), then minutes and seconds within them.
[[nodiscard]] QString formatDurationHms(std::chrono::seconds duration);

} // namespace kelvara::meetings
