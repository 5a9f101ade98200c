#pragma once

#include "base/failures/failure.h"

#include <concepts>
#include <functional>
#include <utility>

// The shared shape of results and use-case calls.
namespace kelvara {

// Passed to use cases that take no parameters.
struct NoParams {
    friend bool operator==(NoParams, NoParams) = default;
};
inline constexpr NoParams noParams{};

template <class T> [[nodiscard]] FailureOr<std::decay_t<T>> successOf(T &&value)
{
    return FailureOr<std::decay_t<T>>(std::forward<T>(value));
}

[[nodiscard]] inline FailureOr<Unit> successOf()
{
    return FailureOr<Unit>(Unit{});
}

template <class T> [[nodiscard]] bool isSuccess(const FailureOr<T> &result)
{
    return result.has_value();
}

template <class T> [[nodiscard]] bool isFailureResult(const FailureOr<T> &result)
{
    return !result.has_value();
}

// Runs the action with the value of a successful result; a failure is left alone.
template <class T, std::invocable<const T &> Action>
void whenSuccess(const FailureOr<T> &result, Action &&action)
{
    if (result)
        std::invoke(std::forward<Action>(action), *result);
}

} // namespace kelvara
