#include "core/texts/date_texts.h"

#include "base/time/wall_clock.h"
#include "core/texts/texts_table.h"

using namespace Qt::StringLiterals;

namespace kelvara {

const DateTexts DateTexts::russian{
    .todayAt = u"Сегодня в "_s,
    .yesterdayAt = u"Вчера в "_s,
};

const DateTexts DateTexts::english{
    .todayAt = u"Today at "_s,
    .yesterdayAt = u"Yesterday at "_s,
};

namespace {

QDateTime localNow()
{
    return wallClockNow().toLocalTime();
}

} // namespace

bool isToday(const QDateTime &value, const QDateTime &now)
{
    return value.isValid() && value.date() == now.date();
}

bool isToday(const QDateTime &value)
{
    return isToday(value, localNow());
}

bool isYesterday(const QDateTime &value, const QDateTime &now)
{
    // Not now - 24 h: across a clock change that lands on today or two days back.
    return value.isValid() && value.date() == now.date().addDays(-1);
}

bool isYesterday(const QDateTime &value)
{
    return isYesterday(value, localNow());
}

QString formatDateTimeFull(const QDateTime &value)
{
    return value.toLocalTime().toString(u"dd.MM.yyyy, HH:mm"_s);
}

QString formatChatDateTime(const QDateTime &value, const LocalizedTexts &texts,
                           const QDateTime &now)
{
    const auto &words = textsIn<DateTexts>(texts.language());
    const QDateTime local = value.toLocalTime();
    const QString time = local.toString(u"HH:mm"_s);
    if (isToday(local, now))
        return words.todayAt + time;
    if (isYesterday(local, now))
        return words.yesterdayAt + time;
    return formatDateTimeFull(local);
}

QString formatChatDateTime(const QDateTime &value, const LocalizedTexts &texts)
{
    return formatChatDateTime(value, texts, localNow());
}

} // namespace kelvara
