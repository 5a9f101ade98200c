#include "composition/meeting/process_media_engine.h"
#include "support_media/in_process_media_engine.h"
#include "support_media/in_process_media_hub.h"

#include <QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace {

namespace media = kelvara::platform::media;
using kelvara::composition::ProcessMediaEngine;

// Loads that answer in the order the test queues them: a failure or the engine.
class QueuedLoads {
public:
    QueuedLoads()
        : engine(std::make_shared<media::InProcessMediaEngine>(hub))
    {
    }

    ProcessMediaEngine::Load load()
    {
        return [this]() -> QCoro::Task<ProcessMediaEngine::Result> {
            ++started;
            const bool fails = !answers.empty() && answers.front();
            if (!answers.empty())
                answers.pop_front();
            if (fails)
                co_return ProcessMediaEngine::Result{std::unexpected(media::MediaError{})};
            co_return ProcessMediaEngine::Result{media::Shared<media::MediaEngine>{engine}};
        };
    }

    media::InProcessMediaHub hub;
    std::shared_ptr<media::InProcessMediaEngine> engine;
    std::deque<bool> answers; // true: that load fails
    int started = 0;
};

// Waits for whenLoaded() from a coroutine of its own, so that the test can go on meanwhile.
std::optional<ProcessMediaEngine::Result> *awaitLoaded(ProcessMediaEngine &engines)
{
    auto *got = new std::optional<ProcessMediaEngine::Result>;
    [](ProcessMediaEngine &from, std::optional<ProcessMediaEngine::Result> *into) -> QCoro::Task<> {
        *into = co_await from.whenLoaded();
    }(engines, got);
    return got;
}

// A holder that only waits for the engine maps nothing: it is handed the engine that a later
// request loads, and one that comes after the load gets it at once.
TEST(ProcessMediaEngine, WaitingForTheEngineLoadsNothingAndGetsTheOneLoadedLater)
{
    QueuedLoads loads;
    ProcessMediaEngine engines(loads.load());
    std::unique_ptr<std::optional<ProcessMediaEngine::Result>> early(awaitLoaded(engines));
    EXPECT_EQ(loads.started, 0);
    EXPECT_FALSE(early->has_value());

    ASSERT_TRUE(QCoro::waitFor(engines.engine()).has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return early->has_value(); }));
    ASSERT_TRUE(early->value().has_value());
    EXPECT_EQ(early->value()->ptr.get(), loads.engine.get());

    std::unique_ptr<std::optional<ProcessMediaEngine::Result>> late(awaitLoaded(engines));
    ASSERT_TRUE(QTest::qWaitFor([&] { return late->has_value(); }));
    EXPECT_EQ(late->value()->ptr.get(), loads.engine.get());
    EXPECT_EQ(loads.started, 1);
}

// A failed load is no engine: the waiting goes on until a later request loads one.
TEST(ProcessMediaEngine, AFailedLoadKeepsTheWaitersWaitingForTheNextOne)
{
    QueuedLoads loads;
    loads.answers = {true};
    ProcessMediaEngine engines(loads.load());
    std::unique_ptr<std::optional<ProcessMediaEngine::Result>> waiting(awaitLoaded(engines));

    EXPECT_FALSE(QCoro::waitFor(engines.engine()).has_value());
    QCoreApplication::processEvents(); // where a waiter would be resumed
    EXPECT_FALSE(waiting->has_value());

    ASSERT_TRUE(QCoro::waitFor(engines.engine()).has_value());
    ASSERT_TRUE(QTest::qWaitFor([&] { return waiting->has_value(); }));
    EXPECT_TRUE(waiting->value().has_value());
    EXPECT_EQ(loads.started, 2);
}

// An engine let go before any load succeeded ends its waits unloaded, so the waiting holders'
// coroutines finish and free what they hold.
TEST(ProcessMediaEngine, LettingGoBeforeALoadEndsEveryWait)
{
    QueuedLoads loads;
    loads.answers = {true};
    auto engines = std::make_unique<ProcessMediaEngine>(loads.load());
    std::unique_ptr<std::optional<ProcessMediaEngine::Result>> waiting(awaitLoaded(*engines));
    EXPECT_FALSE(QCoro::waitFor(engines->engine()).has_value());
    ASSERT_FALSE(waiting->has_value()) << "a failed load keeps it waiting";

    engines.reset();
    ASSERT_TRUE(waiting->has_value());
    EXPECT_FALSE(waiting->value().has_value());
}

} // namespace
