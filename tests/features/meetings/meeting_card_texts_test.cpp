// The date and duration lines of the meeting cards, in local time against a given now.
#include "features/meetings/domain/meeting_card_texts.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

using meetings::MeetingListsTexts;

// Builds a time in the local zone, which is what the texts are measured against.
QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

TEST(MeetingCardTexts, VisitLines)
{
    const QDateTime now = at(2025, 3, 10, 12, 0);
    struct Case {
        std::optional<QDateTime> visit;
        QString english;
    };
    // Today and yesterday are named, while older visits get a date with a two-digit year. No visit
    // and an invalid QDateTime both give an empty line, so a card never shows a broken date.
    const Case cases[] = {
        {at(2025, 3, 10, 9, 5), u"You were today at 09:05"_s},
        {at(2025, 3, 9, 23, 50), u"You were yesterday at 23:50"_s},
        {at(2024, 3, 3, 14, 7), u"You were on 03.03.24 at 14:07"_s},
        {std::nullopt, QString()},
        {QDateTime(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(meetings::visitedText(c.visit, now, MeetingListsTexts::english), c.english);
    // A visit given in UTC is shown on the local calendar day.
    const QDateTime localNow = QDateTime(QDate(2025, 3, 10), QTime(0, 30));
    // Forty minutes before 00:30 is 23:50 on the day before. The value is passed as UTC, so the
    // function has to bring it back to local time before it compares days or prints the hour.
    EXPECT_EQ(meetings::visitedText(localNow.addSecs(-40LL * 60).toUTC(), localNow,
                                    MeetingListsTexts::russian),
              u"Вы были вчера в 23:50"_s);
}

// A compact card's visit on the local calendar, here in a zone nine hours ahead of UTC: held as
// UTC, a visit 20 minutes after local midnight would read as yesterday afternoon.
TEST(MeetingCardTexts, CompactVisitLinesInLocalTime)
{
    // The zone belongs to the whole process and is put back at the end. Between here and there
    // stand only EXPECT checks, because an ASSERT would return early and leave the later tests in
    // Tokyo time.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    // Makes the C library read the changed TZ; setting the variable alone need not take effect.
    tzset();
    const QDateTime now = at(2025, 3, 10, 0, 30);
    const auto utc = [](int day, int hour, int minute) {
        return QDateTime(QDate(2025, 3, day), QTime(hour, minute), QTimeZone::utc());
    };
    // Nine hours are added: 15:20 on the 9th becomes 00:20 on the 10th, 23:50 on the 8th becomes
    // 08:50 on the 9th, and 05:07 becomes 14:07 on the same day.
    const std::pair<std::optional<QDateTime>, QString> cases[] = {
        {utc(9, 15, 20), u"Today 00:20"_s},
        {utc(8, 23, 50), u"Yesterday 08:50"_s},
        {utc(1, 5, 7), u"01.03.25 at 14:07"_s},
        {std::nullopt, QString()},
    };
    for (const auto &[visit, english] : cases)
        EXPECT_EQ(meetings::compactVisitedText(visit, now, MeetingListsTexts::english), english);
    EXPECT_EQ(meetings::compactVisitedText(utc(9, 15, 20), now, MeetingListsTexts::russian),
              u"Cегодня 00:20"_s);
    // A null array means that TZ was not set at all, which differs from being set to an empty
    // text, so it is removed again and not written back empty.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
}

TEST(MeetingCardTexts, PlannedLines)
{
    struct Case {
        QDateTime now;
        std::optional<QDateTime> planned;
        QString english;
    };
    // Tomorrow is found by calendar day, also across the end of a month or a year: 31 January to 1
    // February, and 31 December to 1 January.
    const Case cases[] = {
        {at(2025, 1, 31, 8, 0), at(2025, 1, 31, 10, 0), u"Will be held today at 10:00"_s},
        {at(2025, 1, 31, 8, 0), at(2025, 2, 1, 10, 0), u"Will be held tomorrow at 10:00"_s},
        {at(2024, 12, 31, 8, 0), at(2025, 1, 1, 9, 30), u"Will be held tomorrow at 09:30"_s},
        // The same day of the month a month on is not today.
        {at(2025, 1, 15, 8, 0), at(2025, 2, 15, 10, 0), u"Will be held on 15.02.2025, 10:00"_s},
        {at(2025, 1, 15, 8, 0), std::nullopt, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(meetings::plannedText(c.planned, c.now, MeetingListsTexts::english), c.english);
}

TEST(MeetingCardTexts, Durations)
{
    const LocalizedTexts en(Language::en);
    const LocalizedTexts ru(Language::ru);
    struct Case {
        qint64 ms;
        QString english;
        QString russian;
    };
    // Milliseconds below a full minute are cut off, and a part that is zero is left out. 5,400,000
    // ms are 90 minutes, so 1 hour 30 minutes; 7,260,000 ms are 121 minutes, so 2 hours 1 minute.
    // Russian uses the singular after 21, which a simple check for one would miss.
    const Case cases[] = {
        {59'999, u"less than a minute"_s, u"меньше минуты"_s},
        {60'000, u"1 minute"_s, u"1 минута"_s},
        {3'600'000, u"1 hour"_s, u"1 час"_s},
        {5'400'000, u"1 hour 30 minutes"_s, u"1 час 30 минут"_s},
        {7'260'000, u"2 hours 1 minute"_s, u"2 часа 1 минута"_s},
        {21 * 3'600'000LL, u"21 hours"_s, u"21 час"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(meetings::meetingDurationText(c.ms, MeetingListsTexts::english, en), c.english);
        EXPECT_EQ(meetings::meetingDurationText(c.ms, MeetingListsTexts::russian, ru), c.russian);
    }
}

} // namespace
} // namespace kelvara::testing
