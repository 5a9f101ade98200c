#pragma once

#include "base/failures/failure.h"
#include "base/values/fields.h"

#include <optional>
#include <variant>

namespace kelvara {

// The status of a request that nearly every state holds (fields ending in Status).
struct RequestInitial {};
KELVARA_CASE(RequestInitial, "RequestStatus", "initial");

struct RequestLoading {};
KELVARA_CASE(RequestLoading, "RequestStatus", "loading");

struct RequestSuccess {};
KELVARA_CASE(RequestSuccess, "RequestStatus", "success");

// failure is absent when the holder has nothing to tell.
struct RequestFailure {
    std::optional<Failure> failure;
};
KELVARA_CASE(RequestFailure, "RequestStatus", "failure", failure);

using RequestStatus = std::variant<RequestInitial, RequestLoading, RequestSuccess, RequestFailure>;

[[nodiscard]] inline bool isInitial(const RequestStatus &status)
{
    return std::holds_alternative<RequestInitial>(status);
}

[[nodiscard]] inline bool isLoading(const RequestStatus &status)
{
    return std::holds_alternative<RequestLoading>(status);
}

[[nodiscard]] inline bool isSucceeded(const RequestStatus &status)
{
    return std::holds_alternative<RequestSuccess>(status);
}

[[nodiscard]] inline bool isFailed(const RequestStatus &status)
{
    return std::holds_alternative<RequestFailure>(status);
}

// The failure a failed status holds, if any.
[[nodiscard]] inline const Failure *failureIn(const RequestStatus &status)
{
    const auto *failed = std::get_if<RequestFailure>(&status);
    return failed && failed->failure ? &*failed->failure : nullptr;
}

// success for a value, failure(f) for a failure.
template <class T> [[nodiscard]] RequestStatus statusOf(const FailureOr<T> &result)
{
    if (result)
        return RequestSuccess{};
    return RequestFailure{result.error()};
}

} // namespace kelvara
