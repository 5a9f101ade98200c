#include "base/time/wall_clock.h"

#include "base/time/delay_timer.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

#include <optional>

using namespace std::chrono_literals;
using kelvara::wallClockMsSinceEpoch;
using kelvara::wallClockNow;

namespace {

TEST(WallClock, MovesWithTheManualClockAndIsRealTimeWithoutIt)
{
    const QDateTime start(QDate(2026, 3, 1), QTime(9, 59, 59), Qt::UTC);
    std::optional<QDateTime> seenAtTimeout;
    {
        kelvara::testing::ManualClock clock;
        clock.advance(40ms);
        clock.setWallTime(start);
        EXPECT_EQ(wallClockNow(), start);
        QObject context;
        kelvara::DelayTimer::singleShot(1s, &context, [&] { seenAtTimeout = wallClockNow(); });
        clock.advance(1500ms);
        EXPECT_EQ(seenAtTimeout, start.addSecs(1)) << "a timer reads the moment it fires at";
        EXPECT_EQ(wallClockMsSinceEpoch(), start.addMSecs(1500).toMSecsSinceEpoch());
    }
    const qint64 real = QDateTime::currentMSecsSinceEpoch();
    EXPECT_LE(std::abs(wallClockMsSinceEpoch() - real), 1000);
}

} // namespace
