#pragma once

#include "base/failures/failure.h"

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <cstddef>

namespace kelvara {

// g++ 12 also destroys a temporary made inside a co_await expression twice, so coroutines name
// every awaited task or future, and the arguments of the call that makes it, before awaiting:
//     auto loading = m_load();
//     const auto loaded = co_await loading;

// Include wherever a QCoro::Task<FailureOr<T>> is co_awaited. g++ 12's unconstrained
// std::expected equality makes QCoro's `handle != nullptr` check fail to compile (its noexcept
// clause comes to depend on itself); this exact overload, found through Failure, wins.
template <class T>
bool operator!=(std::coroutine_handle<QCoro::detail::TaskPromise<FailureOr<T>>> handle,
                std::nullptr_t) noexcept
{
    return handle.address() != nullptr;
}

} // namespace kelvara
