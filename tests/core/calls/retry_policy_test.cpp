#include "core/calls/request_status.h"
#include "core/calls/retry_policy.h"
#include "core/calls/use_case.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

#include <stdexcept>
#include <vector>

using namespace std::chrono_literals;

namespace kelvara {
namespace {

// Waits complete at once and are recorded; draws are fixed at the middle (no jitter).
struct FakeClock {
    std::vector<std::chrono::microseconds> waits;

    RetryEnvironment environment()
    {
        return {[this](std::chrono::microseconds delay) -> QCoro::Task<> {
                    waits.push_back(delay);
                    co_return;
                },
                [] { return 0.5; }};
    }
};

// A call that fails with the given failure until attempt succeedOn.
struct FlakyCall {
    int calls = 0;
    int succeedOn = 0;
    Failure failure = UnavailableFailure{};

    std::function<QCoro::Task<FailureOr<int>>()> asFunction()
    {
        return [this]() -> QCoro::Task<FailureOr<int>> {
            ++calls;
            if (calls == succeedOn)
                co_return calls;
            co_return failureOf(failure);
        };
    }
};

const auto retryAll = [](const Failure &) { return true; };

TEST(RetryPolicy, WaitsDoubleFromOneSecondWithinTheJitter)
{
    EXPECT_EQ(retryDelay(defaultRetryPolicy, 1, 0.5), 1s);
    EXPECT_EQ(retryDelay(defaultRetryPolicy, 4, 0.5), 8s);
    EXPECT_EQ(retryDelay(defaultRetryPolicy, 1, 0.0), 750ms);
    EXPECT_EQ(retryDelay(defaultRetryPolicy, 2, 0.999999), 2499999us);
    EXPECT_EQ(retryDelay(defaultRetryPolicy, 0, 0.5), 0us);
    EXPECT_EQ(retryDelay(defaultRetryPolicy, 40, 0.5), 30s);
}

TEST(RetryPolicy, SucceedsOnTheFifthAttemptAfterFourWaits)
{
    FakeClock clock;
    FlakyCall call{.succeedOn = 5};
    const auto result = QCoro::waitFor(retryWithBackoff<int>(
        call.asFunction(), retryAll, defaultRetryPolicy, clock.environment()));
    EXPECT_EQ(result, FailureOr<int>(5));
    EXPECT_EQ(clock.waits, (std::vector<std::chrono::microseconds>{1s, 2s, 4s, 8s}));
}

TEST(RetryPolicy, GivesUpWithTheFifthFailureAndNeverCallsASixthTime)
{
    FakeClock clock;
    FlakyCall call{.succeedOn = 6};
    const auto result = QCoro::waitFor(retryWithBackoff<int>(
        call.asFunction(), retryAll, defaultRetryPolicy, clock.environment()));
    EXPECT_EQ(result, FailureOr<int>(failureOf(UnavailableFailure{})));
    EXPECT_EQ(call.calls, 5);
    EXPECT_EQ(clock.waits.size(), 4u);
}

TEST(RetryPolicy, FailsAtOnceWhenThePredicateSaysNo)
{
    FakeClock clock;
    FlakyCall call{.succeedOn = 2, .failure = UnauthenticatedFailure{}};
    const auto onlyUnavailable = [](const Failure &f) { return f.is<UnavailableFailure>(); };
    const auto result = QCoro::waitFor(retryWithBackoff<int>(
        call.asFunction(), onlyUnavailable, defaultRetryPolicy, clock.environment()));
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(call.calls, 1);
    EXPECT_TRUE(clock.waits.empty());
}

TEST(UseCaseResult, AThrowingStepBecomesUnknownFailure)
{
    const auto completes = []() -> QCoro::Task<> { co_return; };
    const auto throws = []() -> QCoro::Task<> {
        throw std::runtime_error("socket gone");
        co_return;
    };
    EXPECT_EQ(QCoro::waitFor(unitResultOf(completes())), successOf());
    EXPECT_EQ(QCoro::waitFor(unitResultOf(throws())), FailureOr<Unit>(failureOf(UnknownFailure{})));
}

TEST(RequestStatusValues, PrintCompareAndFollowResults)
{
    EXPECT_EQ(toText(RequestStatus{RequestLoading{}}), QStringLiteral("RequestStatus.loading()"));
    EXPECT_EQ(toText(RequestStatus{RequestFailure{UserBannedFailure{}}}),
              QStringLiteral("RequestStatus.failure(failure: UserBannedFailure())"));
    EXPECT_NE(RequestStatus{RequestFailure{}}, RequestStatus{RequestFailure{UnknownFailure{}}});
    EXPECT_EQ(statusOf(FailureOr<int>(1)), RequestStatus{RequestSuccess{}});
    const RequestStatus failed = statusOf(FailureOr<int>(failureOf(JoinRoomFailure{})));
    ASSERT_NE(failureIn(failed), nullptr);
    EXPECT_TRUE(failureIn(failed)->is<JoinRoomFailure>());
}

} // namespace
} // namespace kelvara
