#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <chrono>
#include <optional>

namespace kelvara::meetings {

// A planned meeting lasts this long unless its end is moved.
inline constexpr std::chrono::minutes kDefaultMeetingLength{30};

// "HH:mm" or "HHmm": the first colon is dropped, the rest must be four digits of a real time
// of day; anything else is no time.
[[nodiscard]] std::optional<QTime> parseTimeOfDay(const QString &text);

// The next half hour at or after `local` (seconds dropped); past 23:30 it is the next midnight.
[[nodiscard]] QDateTime roundUpToHalfHour(const QDateTime &local);

// The day of `date` at `time`'s hour and minute, local time.
[[nodiscard]] QDateTime combineDateAndTime(QDate date, QTime time);

// The half hours a time field offers for `date`: today from the next half hour after `now`,
// another day the whole day from `earliest` on.
[[nodiscard]] QStringList timeOptionsForDate(QDate date, const QDateTime &now,
                                             std::optional<QTime> earliest = std::nullopt);

// What a time field shows after an edit from `oldText` to `newText`: the accepted text and
// where the cursor goes, or none when the edit is refused and the old text stays.
struct EditedTime {
    QString text;
    int cursor = 0;
};
[[nodiscard]] std::optional<EditedTime> formatTimeText(const QString &oldText,
                                                       const QString &newText);

} // namespace kelvara::meetings
