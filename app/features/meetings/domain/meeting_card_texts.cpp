#include "features/meetings/domain/meeting_card_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

QString timeOfDay(const QDateTime &local)
{
    return local.toString(u"HH:mm"_s);
}

} // namespace

QString visitedText(const std::optional<QDateTime> &lastVisited, const QDateTime &now,
                    const MeetingListsTexts &texts)
{
    if (!lastVisited || !lastVisited->isValid())
        return {};
    const QDateTime visit = lastVisited->toLocalTime();
    const QDate today = now.toLocalTime().date();
    if (visit.date() == today)
        return texts.visitedToday + timeOfDay(visit);
    // Now minus 24 hours, by calendar date: one yesterday even on a day of 23 or 25 hours.
    if (visit.date() == now.toLocalTime().addSecs(-24LL * 3600).date())
        return texts.visitedYesterday + timeOfDay(visit);
    return texts.visitedOn + visit.toString(u"dd.MM.yy"_s) + texts.visitedAt + timeOfDay(visit);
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
