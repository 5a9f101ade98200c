#pragma once

#include "base/failures/failure.h"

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

} // namespace kelvara
