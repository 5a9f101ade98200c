#include "core/calls/retry_policy.h"

#include <QCoroTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace kelvara {

std::chrono::microseconds retryDelay(const RetryPolicy &policy, int attempt, double uniform)
{
    if (attempt < 1)
        return std::chrono::microseconds{0};
    const double factor = 1.0 + policy.randomizationFactor * (2.0 * uniform - 1.0);
    const double micros = std::chrono::duration<double, std::micro>(policy.delayFactor).count() *
                          std::exp2(std::min(attempt, 31)) * factor;
    const auto cap = std::chrono::duration_cast<std::chrono::microseconds>(policy.maxDelay);
    return std::min(std::chrono::microseconds{std::llround(micros)}, cap);
}

RetryEnvironment systemRetryEnvironment()
{
    return {
        [](std::chrono::microseconds delay) -> QCoro::Task<> {
            co_await QCoro::sleepFor(std::chrono::duration_cast<std::chrono::milliseconds>(delay));
        },
        [] { return QRandomGenerator::global()->generateDouble(); },
    };
}

} // namespace kelvara
