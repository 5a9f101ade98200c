#include "core/texts/date_texts.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace kelvara {
namespace {

QDateTime localAt(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

TEST(DateTexts, ChatTimesByDayInBothLanguages)
{
    const QDateTime now = localAt(2025, 2, 10, 18, 30);
    const LocalizedTexts ru(Language::ru);
    const LocalizedTexts en(Language::en);
    struct Case {
        QDateTime value;
        QString english;
        QString russian;
    };
    const Case cases[] = {
        {localAt(2025, 2, 10, 9, 5), u"Today at 09:05"_s, u"Сегодня в 09:05"_s},
        {localAt(2025, 2, 10, 0, 0), u"Today at 00:00"_s, u"Сегодня в 00:00"_s},
        {localAt(2025, 2, 9, 9, 5), u"Yesterday at 09:05"_s, u"Вчера в 09:05"_s},
        {localAt(2025, 2, 9, 23, 59), u"Yesterday at 23:59"_s, u"Вчера в 23:59"_s},
        {localAt(2025, 2, 3, 9, 5), u"03.02.2025, 09:05"_s, u"03.02.2025, 09:05"_s},
        // Tomorrow is neither today nor yesterday.
        {localAt(2025, 2, 11, 9, 5), u"11.02.2025, 09:05"_s, u"11.02.2025, 09:05"_s},
        // The same day a year before.
        {localAt(2024, 2, 10, 9, 5), u"10.02.2024, 09:05"_s, u"10.02.2024, 09:05"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(formatChatDateTime(c.value, en, now), c.english) << c.english.toStdString();
        EXPECT_EQ(formatChatDateTime(c.value, ru, now), c.russian) << c.english.toStdString();
    }
}

TEST(DateTexts, YesterdayIsTheCalendarDayBeforeAcrossClockChanges)
{
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    auto at = [&](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2025, month, day), QTime(hour, minute), berlin);
    };
    struct Case {
        QDateTime value;
        QDateTime now;
        bool yesterday;
    };
    const Case cases[] = {
        // 30 March has 23 hours: 24 h before 00:30 on the 31st is still the 29th.
        {at(3, 30, 10, 0), at(3, 31, 0, 30), true},
        {at(3, 29, 23, 45), at(3, 31, 0, 30), false},
        // 26 October has 25 hours: 24 h before 23:30 on the 26th is the 26th itself.
        {at(10, 25, 12, 0), at(10, 26, 23, 30), true},
        {at(10, 26, 0, 30), at(10, 26, 23, 30), false},
        // Across a month and a year.
        {at(2, 28, 8, 0), at(3, 1, 8, 0), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isYesterday(c.value, c.now), c.yesterday)
            << c.value.toString(Qt::ISODate).toStdString() << " at "
            << c.now.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(isToday(at(10, 26, 0, 30), at(10, 26, 23, 30)));
    EXPECT_FALSE(isToday(QDateTime(), at(10, 26, 23, 30)));
    EXPECT_FALSE(isYesterday(QDateTime(), at(10, 26, 23, 30)));
}

TEST(DateTexts, FullFormIsDayMonthYearAndTwentyFourHourTime)
{
    EXPECT_EQ(formatDateTimeFull(localAt(2025, 12, 1, 21, 7)), u"01.12.2025, 21:07"_s);
}

} // namespace
} // namespace kelvara
