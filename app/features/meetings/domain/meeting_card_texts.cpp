#include "features/meetings/domain/meeting_card_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

QString timeOfDay(const QDateTime &local)
{
    return local.toString(u"HH:mm"_s);
}

// The words a visit line is made of: a prefix for today, one for yesterday, and for an earlier
// day one before the date (the date and time follow with `at` between).
struct VisitWords {
    const QString &today;
    const QString &yesterday;
    const QString &on;
    const QString &at;
};

// In local time: a visit held in UTC would land on the wrong day near midnight.
QString visitLine(const std::optional<QDateTime> &lastVisited, const QDateTime &now,
                  const VisitWords &words)
{
    if (!lastVisited || !lastVisited->isValid())
        return {};
    const QDateTime visit = lastVisited->toLocalTime();
    const QDateTime local = now.toLocalTime();
    if (visit.date() == local.date())
        return words.today + timeOfDay(visit);
    // Now minus 24 hours, by calendar date: one yesterday even on a day of 23 or 25 hours.
    if (visit.date() == local.addSecs(-24LL * 3600).date())
        return words.yesterday + timeOfDay(visit);
    return words.on + visit.toString(u"dd.MM.yy"_s) + words.at + timeOfDay(visit);
}

} // namespace

QString visitedText(const std::optional<QDateTime> &lastVisited, const QDateTime &now,
                    const MeetingListsTexts &texts)
{
    return visitLine(
        lastVisited, now,
        {texts.visitedToday, texts.visitedYesterday, texts.visitedOn, texts.visitedAt});
}

QString compactVisitedText(const std::optional<QDateTime> &lastVisited, const QDateTime &now,
                           const MeetingListsTexts &texts)
{
    static const QString noPrefix;
    return visitLine(lastVisited, now,
                     {texts.compactToday, texts.compactYesterday, noPrefix, texts.visitedAt});
}

QString plannedText(const std::optional<QDateTime> &nextDate, const QDateTime &now,
                    const MeetingListsTexts &texts)
{
    if (!nextDate || !nextDate->isValid())
        return {};
    const QDateTime planned = nextDate->toLocalTime();
    const QDate today = now.toLocalTime().date();
    if (planned.date() == today)
        return texts.plannedToday + timeOfDay(planned);
    if (planned.date() == today.addDays(1))
        return texts.plannedTomorrow + timeOfDay(planned);
    return texts.plannedOn + planned.toString(u"dd.MM.yyyy, HH:mm"_s);
}

QString meetingDurationText(qint64 milliseconds, const MeetingListsTexts &texts,
                            const LocalizedTexts &counts)
{
    if (milliseconds < 60'000)
        return texts.lessThanAMinute;
    const qint64 hours = milliseconds / 3'600'000;
    const qint64 minutes = milliseconds / 60'000 - 60 * hours;
    if (hours == 0)
        return counts.minutesCountText(minutes);
    if (minutes == 0)
        return counts.hoursCountText(hours);
    return counts.hoursCountText(hours) + u' ' + counts.minutesCountText(minutes);
}

} // namespace kelvara::meetings
