#pragma once

#include "base/values/value_macros.h"
#include "core/texts/localized_texts.h"

#include <QDateTime>
#include <QString>

namespace kelvara {

// The words around a message's time; the chat and the meetings home share them.
struct DateTexts {
    QString todayAt;
    QString yesterdayAt;

    static const DateTexts russian;
    static const DateTexts english;
};
KELVARA_FIELDS(DateTexts, todayAt, yesterdayAt);

// `now` is the present local time (the wall clock when left out); values are compared by the
// calendar date they hold.
[[nodiscard]] bool isToday(const QDateTime &value, const QDateTime &now);
[[nodiscard]] bool isToday(const QDateTime &value);
// The day before today's date: a day of 23 or 25 hours still has one yesterday.
[[nodiscard]] bool isYesterday(const QDateTime &value, const QDateTime &now);
[[nodiscard]] bool isYesterday(const QDateTime &value);

// "dd.MM.yyyy, HH:mm" in local time.
[[nodiscard]] QString formatDateTimeFull(const QDateTime &value);

// "Today at 09:05", "Yesterday at 09:05", else the full date and time.
[[nodiscard]] QString formatChatDateTime(const QDateTime &value, const LocalizedTexts &texts,
                                         const QDateTime &now);
[[nodiscard]] QString formatChatDateTime(const QDateTime &value, const LocalizedTexts &texts);

} // namespace kelvara
