#include "base/time/delay_timer.h"

#include "support/manual_clock.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace std::chrono_literals;
using kelvara::DelayTimer;
using kelvara::testing::ManualClock;

namespace {

TEST(DelayTimer, OnAManualClockFiresAtItsMomentOnly)
{
    ManualClock clock;
    DelayTimer once;
    once.setSingleShot(true);
    once.setInterval(100ms);
    QSignalSpy fired(&once, &DelayTimer::timeout);
    once.start();
    clock.advance(99ms);
    EXPECT_EQ(fired.size(), 0);
    EXPECT_EQ(once.remainingTime(), 1ms);
    clock.advance(1ms);
    EXPECT_EQ(fired.size(), 1);
    EXPECT_FALSE(once.isActive());
    clock.advance(500ms);
    EXPECT_EQ(fired.size(), 1);

    // A restart counts the whole interval again; a stop takes the timer off.
    once.start();
    clock.advance(60ms);
    once.start();
    clock.advance(99ms);
    EXPECT_EQ(fired.size(), 1);
    clock.advance(1ms);
    EXPECT_EQ(fired.size(), 2);
    once.start();
    once.stop();
    clock.advance(1s);
    EXPECT_EQ(fired.size(), 2);
    EXPECT_EQ(once.remainingTime(), -1ms);

    DelayTimer repeating;
    repeating.setInterval(30ms);
    QSignalSpy ticks(&repeating, &DelayTimer::timeout);
    repeating.start();
    clock.advance(100ms); // a long step fires each tick at its own moment
    EXPECT_EQ(ticks.size(), 3);
    EXPECT_EQ(repeating.remainingTime(), 20ms);
}

TEST(DelayTimer, TimersDueTogetherFireInStartOrderFromTheirOwnMoment)
{
    ManualClock clock;
    QObject context;
    std::vector<std::pair<int, qint64>> calls;
    const auto record = [&](int id) { calls.emplace_back(id, clock.now().count()); };
    DelayTimer::singleShot(50ms, &context, [&] {
        record(1);
        DelayTimer::singleShot(10ms, &context, [&] { record(3); }); // due at 60, not 110
    });
    DelayTimer::singleShot(50ms, &context, [&] { record(2); });
    {
        QObject gone;
        DelayTimer::singleShot(20ms, &gone, [&] { record(9); });
    }
    clock.advance(100ms);
    EXPECT_EQ(calls, (std::vector<std::pair<int, qint64>>{{1, 50}, {2, 50}, {3, 60}}));
}

TEST(DelayTimer, WithoutAManualClockRunsOnTheEventLoop)
{
    std::unique_ptr<DelayTimer> early = std::make_unique<DelayTimer>();
    early->setSingleShot(true);
    early->setInterval(1ms);
    QSignalSpy earlyFired(early.get(), &DelayTimer::timeout);
    early->start();
    {
        ManualClock clock; // started before the clock: keeps the event loop's time
        EXPECT_TRUE(earlyFired.wait(2000));
    }
    DelayTimer later;
    later.setInterval(1ms);
    QSignalSpy laterFired(&later, &DelayTimer::timeout);
    later.start();
    EXPECT_TRUE(laterFired.wait(2000));
    EXPECT_TRUE(later.isActive()) << "repeating";
}

QVariantAnimation *linear(QObject *owner, int ms)
{
    auto *animation = new QVariantAnimation(owner);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(ms);
    return animation;
}

TEST(ManualClock, MovesAnimationsByExactlyItsTime)
{
    QObject owner;
    ManualClock clock;
    auto *first = linear(&owner, 160);
    first->start();
    EXPECT_DOUBLE_EQ(first->currentValue().toReal(), 0);
    clock.advance(40ms);
    EXPECT_DOUBLE_EQ(first->currentValue().toReal(), 0.25);
    // One that starts while another runs counts from its own start.
    auto *second = linear(&owner, 100);
    second->start();
    clock.advance(50ms);
    EXPECT_EQ(first->currentTime(), 90);
    EXPECT_EQ(second->currentTime(), 50);
    clock.advance(49ms);
    EXPECT_EQ(second->state(), QAbstractAnimation::Running);
    clock.advance(1ms);
    EXPECT_EQ(second->state(), QAbstractAnimation::Stopped);
    clock.advance(20ms);
    EXPECT_EQ(first->state(), QAbstractAnimation::Stopped);
    EXPECT_DOUBLE_EQ(first->currentValue().toReal(), 1);

    // After a pause with nothing moving, a new one starts from zero too.
    clock.advance(500ms);
    auto *third = linear(&owner, 200);
    third->start();
    clock.advance(50ms);
    EXPECT_EQ(third->currentTime(), 50);
}

TEST(ManualClock, AnimationsGoOnInRealTimeOnceItIsGone)
{
    QObject owner;
    auto *running = linear(&owner, 100);
    {
        ManualClock clock;
        running->start();
        clock.advance(20ms);
    }
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return running->state() == QAbstractAnimation::Stopped; }, 3000));

    auto *fresh = linear(&owner, 60'000);
    fresh->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fresh->currentTime() > 0; }, 3000));
    EXPECT_LT(fresh->currentTime(), 30'000) << "real time, not a leap to the end";
}

} // namespace
