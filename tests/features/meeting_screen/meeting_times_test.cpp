/*
 * Checks how a length of time becomes text, first through the plain formatting functions and then
 * through a label that reads a clock moved by hand. A length is cut to whole seconds, held at zero
 * when negative, and its hours run on past a day.
 */
#include "features/meeting_screen/ui/bars/elapsed_time_text.h"
#include "features/meeting_session/domain/meeting_times.h"
#include "support/manual_clock.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace std::chrono;
using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

TEST(MeetingTimes, ElapsedTextsPadEachFieldAndNeverWrapHours)
{
    struct Case {
        microseconds elapsed;
        QString always;
        QString fromOneHour;
    };
    const Case cases[] = {
        {minutes(59) + seconds(59), u"00:59:59"_s, u"59:59"_s},
        {hours(1) + minutes(2) + seconds(3), u"01:02:03"_s, u"01:02:03"_s},
        {hours(26), u"26:00:00"_s, u"26:00:00"_s},
        {hours(100), u"100:00:00"_s, u"100:00:00"_s},
        {microseconds(999'999), u"00:00:00"_s, u"00:00"_s},
        {microseconds(-1), u"00:00:00"_s, u"00:00"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(formatElapsed(c.elapsed, HoursShown::always), c.always);
        EXPECT_EQ(formatElapsed(c.elapsed, HoursShown::fromOneHour), c.fromOneHour);
    }
    // 3723 is 3600 + 2 * 60 + 3, hence 01:02:03; a countdown that has passed its end stays at
    // zero.
    EXPECT_EQ(formatCountdown(seconds(3723)), u"01:02:03"_s);
    EXPECT_EQ(formatCountdown(seconds(-5)), u"00:00:00"_s);
}

TEST(MeetingTimes, AClockReadsItsStartOnceAndTicksFromTheWallClock)
{
    testing::ManualClock clock;
    clock.setWallTime(QDateTime::fromSecsSinceEpoch(1'000'000, Qt::UTC));
    // The start lies 123 seconds back, so the first text is 02:03 and two seconds later 02:05.
    ElapsedTimeText clockText(1'000'000 - 123, HoursShown::fromOneHour);
    clockText.show();
    EXPECT_EQ(clockText.text(), u"02:03"_s);
    clock.advance(seconds(2));
    EXPECT_EQ(clockText.text(), u"02:05"_s);

    ElapsedTimeText without(std::nullopt, HoursShown::always);
    without.show();
    clock.advance(seconds(2));
    // With no start the text stays the short 00:00, even under HoursShown::always.
    EXPECT_EQ(without.text(), u"00:00"_s);

    ElapsedTimeText future(1'000'000 + 60, HoursShown::always);
    future.show();
    EXPECT_EQ(future.text(), u"00:00:00"_s);
}

} // namespace
} // namespace kelvara::room
