/*
 * Runs the meeting's background service on a fake runner and checks the notice it keeps on show.
 * The runner starts the service through the callback set in `SetUp` and then passes it named calls
 * such as `stopService`. What the service does is read back from the runner's context, which
 * records the notices, the cancellations and the plugin registrations.
 */
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/service/room_foreground_service.h"
#include "support/fake_background_service_runner.h"

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using kelvara::platform::LocalNotice;
using kelvara::room::RoomForegroundService;
using kelvara::testing::FakeBackgroundServiceRunner;

namespace {

class RoomForegroundServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The callback uses `service` through `this`. `service` is declared before `runner` and so
        // is destroyed after it.
        runner.configure([this](auto &instance) { return service.onStart(instance); });
    }

    // Blocks until the start coroutine has finished, so the checks that follow see its result.
    bool start() { return QCoro::waitFor(runner.start()); }
    [[nodiscard]] QList<LocalNotice> shown() { return runner.context().notifications->shown; }

    RoomForegroundService service{kelvara::room::MeetingSessionTexts::russian.ongoingMeetingTitle,
                                  kelvara::room::MeetingSessionTexts::russian.ongoingMeetingHint};
    FakeBackgroundServiceRunner runner;
};

TEST_F(RoomForegroundServiceTest, InTheForegroundItShowsTheOngoingNoticeUntilStopped)
{
    ASSERT_TRUE(start());
    const LocalNotice expected{222, u"Идет конференция"_s, u"Нажмите чтобы вернуться"_s, {}};
    EXPECT_EQ(shown(), QList<LocalNotice>{expected});

    // Pausing neither ends the run nor clears the notice.
    runner.invoke(u"pauseService"_s);
    EXPECT_TRUE(runner.isRunning());
    EXPECT_EQ(runner.context().notifications->cancelAllCalls, 0);

    runner.invoke(u"stopService"_s, {{u"reason"_s, u"left"_s}});
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(runner.context().notifications->cancelAllCalls, 1);
    EXPECT_TRUE(shown().isEmpty());
}

// Outside the foreground, and where services have no foreground mode, there is no notice,
// and the stop still clears the notices and ends the run.
TEST_F(RoomForegroundServiceTest, WithoutAForegroundModeNothingIsShownButTheStopStillWorks)
{
    for (const std::optional<bool> mode : {std::optional<bool>(false), std::optional<bool>()}) {
        runner.foregroundMode = mode;
        ASSERT_TRUE(start());
        EXPECT_TRUE(shown().isEmpty());
        // Read before each stop, since a count carried over from the first round would break a
        // fixed expected value.
        const int cancelled = runner.context().notifications->cancelAllCalls;
        runner.invoke(u"stopService"_s);
        EXPECT_FALSE(runner.isRunning());
        EXPECT_EQ(runner.context().notifications->cancelAllCalls, cancelled + 1);
    }
}

TEST_F(RoomForegroundServiceTest, ARunInTheSameContextPreparesItOnlyOnce)
{
    ASSERT_TRUE(start());
    runner.invoke(u"stopService"_s);
    ASSERT_TRUE(start());
    EXPECT_EQ(runner.context().pluginRegistrations, 1);
    // One notice, not two: the stop cleared the first run's before the second run showed its own.
    EXPECT_EQ(shown().size(), 1);
}

// A notification area that refuses keeps the run going without a notice, and does not hold
// the stop back.
TEST_F(RoomForegroundServiceTest, ARefusingNotificationAreaNeitherEndsTheRunNorBlocksTheStop)
{
    // Asked for before the start, so that the failure is in place when the run tries to show its
    // notice.
    runner.context().localNotifications();
    runner.context().notifications->failure = kelvara::UnexpectedFailure{u"no daemon"_s};
    ASSERT_TRUE(start());
    EXPECT_TRUE(runner.isRunning());
    EXPECT_TRUE(shown().isEmpty());
    runner.invoke(u"stopService"_s);
    EXPECT_FALSE(runner.isRunning());
}

} // namespace
