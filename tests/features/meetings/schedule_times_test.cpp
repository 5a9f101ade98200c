// The time rules of the scheduling form: reading, rounding, the offered half hours and what the
// time fields let through while typing.
#include "features/meetings/domain/schedule_times.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kelvara::meetings {
namespace {

// Checks four free functions with no fixture and no shared state, so the tests do not depend on
// one another. The current moment goes in as an argument and never comes from a clock, which keeps
// the results the same at any hour. Parsing and the option list work on finished times, while the
// edit table looks at the text before and after one change in a field.
TEST(ScheduleTimes, ReadsOnlyWholeTimesOfDay)
{
    EXPECT_EQ(parseTimeOfDay(u"09:05"_s), QTime(9, 5));
    EXPECT_EQ(parseTimeOfDay(u"2359"_s), QTime(23, 59));
    // The refused inputs differ in kind: a one-digit hour, hour 24, minute 60, a doubled colon,
    // nothing, letters and very long text. The message is cut to 20 characters so that the 10'000
    // digits do not flood the log.
    for (const QString &bad : {u"9:05"_s, u"24:00"_s, u"10:60"_s, u"10::00"_s, u""_s, u"ab:cd"_s,
                               u"javascript:alert(1)"_s, QString(10'000, u'1')})
        EXPECT_FALSE(parseTimeOfDay(bad).has_value()) << bad.left(20).toStdString();
}

TEST(ScheduleTimes, RoundsUpToTheNextHalfHour)
{
    const QDate day(2027, 3, 1);
    const auto at = [&](int h, int m, int s = 0) { return QDateTime(day, QTime(h, m, s)); };
    EXPECT_EQ(roundUpToHalfHour(at(10, 0, 0)), at(10, 0));
    EXPECT_EQ(roundUpToHalfHour(at(10, 1)), at(10, 30));
    // Seconds do not count: 10:30:59 stays at 10:30, while 10:01 moves up to 10:30.
    EXPECT_EQ(roundUpToHalfHour(at(10, 30, 59)), at(10, 30));
    EXPECT_EQ(roundUpToHalfHour(at(23, 30)), at(23, 30));
    // After 23:30 the next half hour is midnight of the following day, so the result has to carry
    // a date as well as a time.
    EXPECT_EQ(roundUpToHalfHour(at(23, 31)), QDateTime(day.addDays(1), QTime(0, 0)));
}

TEST(ScheduleTimes, OffersTheHalfHoursStillAhead)
{
    const QDate today(2027, 3, 1);
    const QDateTime at1410(today, QTime(14, 10));
    EXPECT_EQ(timeOptionsForDate(today, at1410).first(), u"14:30"_s);
    EXPECT_EQ(timeOptionsForDate(today, QDateTime(today, QTime(14, 40))).first(), u"15:00"_s);
    // At 23:45 the last option, 23:30, is already gone. The list is then empty, and a caller must
    // check that before calling first().
    EXPECT_TRUE(timeOptionsForDate(today, QDateTime(today, QTime(23, 45))).isEmpty());
    // For a later day the hour of now plays no part: 24 hours give 48 options, from 00:00 to
    // 23:30.
    const QStringList tomorrow = timeOptionsForDate(today.addDays(1), at1410);
    EXPECT_EQ(tomorrow.size(), 48);
    EXPECT_EQ(tomorrow.first(), u"00:00"_s);
    EXPECT_EQ(tomorrow.last(), u"23:30"_s);
    // The third argument is a lower bound that also works on a later day, where the list would
    // otherwise begin at 00:00.
    EXPECT_EQ(timeOptionsForDate(today.addDays(1), at1410, QTime(9, 30)).first(), u"09:30"_s);
}

struct Edit {
    QString before;
    QString after;
    std::optional<QString> shown; // none: refused
};

TEST(ScheduleTimes, TimeFieldEdits)
{
    // The text before matters as much as the text after: "12" typed after "1" gains a colon, but
    // "12" left from "12:" stays bare, or Backspace could never get past the colon.
    const Edit edits[] = {
        {u""_s, u"1"_s, u"1"_s},
        {u"1"_s, u"12"_s, u"12:"_s}, // the colon comes after the hours
        {u"12:"_s, u"12:3"_s, u"12:3"_s},
        {u"12:3"_s, u"12:30"_s, u"12:30"_s},
        {u""_s, u"3"_s, std::nullopt},
        {u"2"_s, u"25"_s, std::nullopt},
        {u"12:"_s, u"12:6"_s, std::nullopt},
        {u"23:5"_s, u"23:59"_s, u"23:59"_s},
        {u""_s, u"24:00"_s, std::nullopt},
        {u""_s, u":"_s, std::nullopt},
        {u"12:30"_s, u"12:300"_s, std::nullopt},
        {u""_s, u"1230"_s, u"12:30"_s},
        {u""_s, u"a1"_s, u"1"_s}, // letters are dropped
        {u""_s, u"javascript:alert(1)"_s, std::nullopt},
        {u""_s, QString(10'000, u'1'), std::nullopt},
        {u"12:"_s, u"12"_s, u"12"_s},        // Backspace over the colon
        {u"12:30"_s, u"1230"_s, u"12:30"_s}, // a colon cut from the middle comes back
    };
    for (const Edit &edit : edits) {
        const auto shown = formatTimeText(edit.before, edit.after);
        // Reduces the result to its text, so that a refusal (nullopt) and an accepted edit go
        // through the same comparison.
        const std::optional<QString> text =
            shown ? std::optional(shown->text) : std::optional<QString>();
        EXPECT_EQ(text, edit.shown)
            << edit.before.toStdString() << " -> " << edit.after.left(20).toStdString();
        if (shown) {
            EXPECT_EQ(shown->cursor, shown->text.size());
        }
    }
}

} // namespace
} // namespace kelvara::meetings
