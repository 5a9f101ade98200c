/*
 * Turns durations into clock text by cutting them into whole hours, minutes and seconds, each
 * padded to two digits. Fractions of a second are dropped, not rounded, and negative input reads
 * as zero.
 */
#include "features/meeting_session/domain/meeting_times.h"

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

QString twoDigits(qint64 value)
{
    // Pads but does not cut, so 7 gives "07" and 100 hours stay "100".
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

QString formatElapsed(std::chrono::microseconds elapsed, HoursShown hours)
{
    using namespace std::chrono;
    const bool always = hours == HoursShown::always;
    if (elapsed.count() < 0)
        return always ? u"00:00:00"_s : u"00:00"_s;
    const qint64 h = duration_cast<std::chrono::hours>(elapsed).count();
    const qint64 m = duration_cast<minutes>(elapsed).count() - 60 * h;
    // Each part is the whole count less what the larger unit already covers. For 3725 seconds: 1
    // hour, 62 - 60 = 2 minutes, 3725 - 60 * 62 = 5 seconds, so "01:02:05".
    const qint64 s =
        duration_cast<seconds>(elapsed).count() - 60 * duration_cast<minutes>(elapsed).count();
    if (!always && h < 1)
        return twoDigits(m) + u':' + twoDigits(s);
    return twoDigits(h) + u':' + twoDigits(m) + u':' + twoDigits(s);
}

QString formatCountdown(std::chrono::seconds remaining)
{
    // Clamped before the split, because the remainder of a negative number is negative and would
    // put minus signs inside the text.
    const qint64 total = std::max<qint64>(0, remaining.count());
    return twoDigits(total / 3600) + u':' + twoDigits(total / 60 % 60) + u':' +
           twoDigits(total % 60);
}

} // namespace kelvara::room
