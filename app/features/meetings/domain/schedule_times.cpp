/*
 * Reads and rounds times of day, lists the half hours to choose from, and checks a time field
 * while it is being edited. formatTimeText works on unfinished input and judges the digits present
 * so far, while parseTimeOfDay takes only a finished time of four digits. Rounding counts in
 * minutes since midnight, so a half hour is a whole-number division by 30. The old text and the
 * current time come from the caller.
 */
#include "features/meetings/domain/schedule_times.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

int numberOr(QStringView digits, int fallback)
{
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : fallback;
}

QString twoDigits(int value)
{
    return u"%1"_s.arg(value, 2, 10, QChar(u'0'));
}

int digitAt(const QString &text, qsizetype at)
{
    return text.at(at).digitValue();
}

// The rules of a text without a colon, read digit by digit.
bool digitsMakeATime(const QString &digits)
{
    // No hour starts with a digit above 2, so a lone 9 is refused and has to be typed as 09.
    if (digits.size() >= 1 && digitAt(digits, 0) > 2)
        return false;
    // The fallback of 99 makes a pair that is not a number fail the range test.
    if (digits.size() >= 2 && numberOr(QStringView(digits).first(2), 99) > 23)
        return false;
    if (digits.size() >= 3 && digitAt(digits, 2) > 5)
        return false;
    return digits.size() < 4 || numberOr(QStringView(digits).sliced(2, 2), 99) <= 59;
}

bool partsMakeATime(QStringView hours, QStringView minutes)
{
    // Either side may still be empty during typing, so "12:" and ":30" both pass.
    if (!hours.isEmpty() && (hours.at(0).digitValue() > 2 || numberOr(hours, 0) > 23))
        return false;
    return minutes.isEmpty() || (minutes.at(0).digitValue() <= 5 && numberOr(minutes, 0) <= 59);
}

} // namespace

std::optional<QTime> parseTimeOfDay(const QString &text)
{
    QString rest = text;
    if (const qsizetype colon = rest.indexOf(u':'); colon >= 0)
        rest.remove(colon, 1);
    // "9:30" leaves three characters and is no time; the leading zero is required.
    if (rest.size() != 4)
        return std::nullopt;
    // The fallback of -1 fails the range test below.
    const int hour = numberOr(QStringView(rest).first(2), -1);
    const int minute = numberOr(QStringView(rest).last(2), -1);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return std::nullopt;
    return QTime(hour, minute);
}

QDateTime roundUpToHalfHour(const QDateTime &local)
{
    const QTime time = local.time();
    // Adding 29 before dividing rounds up but leaves a full half hour alone: 10:00 gives 629 / 30
    // * 30 = 600, still 10:00, and 10:01 gives 630, which is 10:30.
    const int minutes = (time.hour() * 60 + time.minute() + 29) / 30 * 30;
    // From 23:31 on the sum reaches 1440 minutes, and hour 24 would be an invalid QTime.
    if (minutes / 60 > 23)
        return QDateTime(local.date().addDays(1), QTime(0, 0));
    return QDateTime(local.date(), QTime(minutes / 60, minutes % 60));
}

QDateTime combineDateAndTime(QDate date, QTime time)
{
    return QDateTime(date, QTime(time.hour(), time.minute()));
}

QStringList timeOptionsForDate(QDate date, const QDateTime &now, std::optional<QTime> earliest)
{
    int first = 0;
    // Rounds down and adds a step, so the first option lies after now: at 10:00 it is 10:30.
    // `earliest` is not looked at for today, and from 23:30 on the list is empty.
    if (date == now.date())
        first = (now.time().hour() * 60 + now.time().minute()) / 30 * 30 + 30;
    else if (earliest)
        first = (earliest->hour() * 60 + earliest->minute() + 29) / 30 * 30;
    QStringList options;
    for (int minutes = first; minutes < 24 * 60; minutes += 30)
        options.append(twoDigits(minutes / 60) + u':' + twoDigits(minutes % 60));
    return options;
}

std::optional<EditedTime> formatTimeText(const QString &oldText, const QString &newText)
{
    QString text = newText;
    if (text.startsWith(u':') && oldText.isEmpty())
        return std::nullopt;
    if (text.contains(u':')) {
        static const QRegularExpression shape(u"^\\d{0,2}:?\\d{0,2}$"_s);
        if (!shape.match(text).hasMatch()) {
            if (!text.startsWith(u':'))
                return std::nullopt;
            // Typing a 1 after ":30" gives ":301", which becomes "301" here. It has then lost its
            // colon, so the check on the old colon below brings ":30" back.
            text.remove(0, 1);
        }
    }
    // Other separators and pasted blanks go, so "12.30" is read as "1230".
    if (!text.contains(u':'))
        text.remove(QRegularExpression(u"[^0-9]"_s));
    const qsizetype digits = std::ranges::count_if(text, [](QChar c) { return c.isDigit(); });
    if (digits > 4 || text.size() > 5)
        return std::nullopt;
    const qsizetype oldColon = oldText.indexOf(u':');
    // The edit removed the colon. Going from "12:" to "12" is let through as it is, since the
    // insertion at the end would put the colon straight back and the field could not be cleared by
    // backspace. From "12:30" to "1230" the old text is restored.
    if (oldColon >= 0 && !text.contains(u':')) {
        if (digits == 0 || oldText.endsWith(u':'))
            return EditedTime{text, int(text.size())};
        return EditedTime{oldText, int(oldText.size())};
    }
    if (const qsizetype colon = text.indexOf(u':'); colon >= 0) {
        if (!partsMakeATime(QStringView(text).first(colon), QStringView(text).sliced(colon + 1)))
            return std::nullopt;
        return EditedTime{text, int(text.size())};
    }
    if (!digitsMakeATime(text))
        return std::nullopt;
    // The colon appears with the second digit: "1" stays, "12" becomes "12:" and "1230" becomes
    // "12:30".
    if (text.size() >= 2)
        text.insert(2, u':');
    return EditedTime{text, int(text.size())};
}

} // namespace kelvara::meetings
