/*
 * Feeds amplitudes to a MicrophoneLevelMonitor and compares the levels it signals with a table,
 * row by row.
 */
#include "features/meeting_session/domain/prejoin/microphone_level_monitor.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace kelvara::room {
namespace {

TEST(MicrophoneLevelMonitor, AmplitudesBecomeRoundedLevelsAndNonNumbersSilence)
{
    struct Case {
        double amplitude;
        int level;
    };
    // The finite rows fit (amplitude + 60) / 150 as a percentage: 0.0 gives 60 / 150 = 40, and
    // -52.5 gives 7.5 / 150 = 5.
    const Case cases[] = {
        {-60.0, 0},
        {0.0, 40},
        {90.0, 100},
        {-52.5, 5},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
    };
    MicrophoneLevelMonitor monitor;
    QSignalSpy levels(&monitor, &MicrophoneLevelMonitor::levelChanged);
    for (const Case &c : cases)
        monitor.report(c.amplitude);
    // Each report must signal, even when the level repeats, as in the last three rows. Equal sizes
    // also keep cases[i] in range below.
    ASSERT_EQ(levels.size(), static_cast<qsizetype>(std::size(cases)));
    for (qsizetype i = 0; i < levels.size(); ++i)
        EXPECT_EQ(levels.at(i).at(0).toInt(), cases[i].level) << "amplitude " << cases[i].amplitude;
}

} // namespace
} // namespace kelvara::room
