/*
 * Formats a meeting's time range and a duration as text, each from its arguments alone.
 */
#include "features/meetings/domain/meeting_time_texts.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {

QString meetingTimeRangeText(const QDateTime &start, const QDateTime &end, Language language)
{
    const QLocale locale(language == Language::ru ? QLocale::Russian : QLocale::English);
    QString day = locale.toString(start.date(), u"dddd, dd MMMM"_s);
    // Russian weekday names start in lower case. An invalid date formats as an empty text, which
    // must not be indexed.
    if (!day.isEmpty())
        day[0] = day[0].toUpper();
    // Both times are shown in the zone they carry; nothing is converted here.
    return day + u", "_s + start.time().toString(u"HH:mm"_s) + u" - "_s +
           end.time().toString(u"HH:mm"_s);
}

QString formatDurationHms(std::chrono::seconds duration)
{
    // A negative duration shows as 00:00:00.
    const auto total = std::max<long long>(duration.count(), 0);
    const auto twoDigits = [](long long value) {
        return QString::number(value).rightJustified(2, u'0');
    };
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds.
    return twoDigits(total / 3600) + u':' + twoDigits(total / 60 % 60) + u':' +
           twoDigits(total % 60);
}

} // namespace kelvara::meetings
