#pragma once

#include "core/calls/failure_or.h"

#include <QCoro/QCoroTask>

namespace kelvara {

// A repository step that reports nothing, as a use-case result: Unit when it completes,
// UnknownFailure when it throws, so that no error crosses the use-case boundary.
inline QCoro::Task<FailureOr<Unit>> unitResultOf(QCoro::Task<> step)
{
    try {
        co_await step;
    } catch (...) {
        co_return failureOf(UnknownFailure{});
    }
    co_return successOf();
}

} // namespace kelvara
