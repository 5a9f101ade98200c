#pragma once

#include "base/failures/failure.h"

namespace kelvara {

// A request that timed out, found the service down or could not connect: the person
// waiting is told that, which their retry depends on.
[[nodiscard]] inline bool isConnectivityFailure(const Failure &failure)
{
    return failure.is<DeadlineExceededFailure>() || failure.is<UnavailableFailure>() ||
           failure.is<ConnectionFailure>();
}

// What an operation that failed with `cause` shows: a cancel or a connectivity failure as
// itself, anything else as the operation's own failure.
[[nodiscard]] inline Failure shownFailure(const Failure &cause, const Failure &operation)
{
    return cause.is<CancelledFailure>() || isConnectivityFailure(cause) ? cause : operation;
}

} // namespace kelvara
