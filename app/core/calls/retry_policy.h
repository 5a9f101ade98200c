#pragma once

#include "base/failures/failure.h"
#include "base/state/failure_or_task.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace kelvara {

// Exponential back-off with jitter: the wait after failed attempt n is
// delayFactor * 2^min(n, 31) * (1 + randomization * (2u - 1)), u uniform in [0, 1), at most
// maxDelay; at most maxAttempts calls in all.
struct RetryPolicy {
    std::chrono::milliseconds delayFactor{500};
    double randomizationFactor = 0.25;
    std::chrono::milliseconds maxDelay{30'000};
    int maxAttempts = 5;
};

// The policy of the token refresh: waits of about 1, 2, 4 and 8 s, each within 25 %.
inline constexpr RetryPolicy defaultRetryPolicy{};

// The wait after failed attempt n (from 1); zero below 1. uniform is a draw from [0, 1).
[[nodiscard]] std::chrono::microseconds retryDelay(const RetryPolicy &policy, int attempt,
                                                   double uniform);

// Where waits and random draws come from; tests pass a fake clock.
struct RetryEnvironment {
    std::function<QCoro::Task<>(std::chrono::microseconds)> wait;
    std::function<double()> uniform;
};

// Timers on the current event loop and the system's random generator.
[[nodiscard]] RetryEnvironment systemRetryEnvironment();

// Runs call until it succeeds, the failure is not one to retry, or the attempts run out;
// completes with the last result.
template <class T>
QCoro::Task<FailureOr<T>> retryWithBackoff(std::function<QCoro::Task<FailureOr<T>>()> call,
                                           std::function<bool(const Failure &)> shouldRetry,
                                           RetryPolicy policy = defaultRetryPolicy,
                                           RetryEnvironment environment = systemRetryEnvironment())
{
    for (int attempt = 1;; ++attempt) {
        auto calling = call();
        FailureOr<T> result = co_await calling;
        if (result || attempt >= policy.maxAttempts || !shouldRetry(result.error()))
            co_return result;
        auto waiting = environment.wait(retryDelay(policy, attempt, environment.uniform()));
        co_await waiting;
    }
}

} // namespace kelvara
