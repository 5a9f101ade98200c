#pragma once

#include "base/failures/failure.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <coroutine>
#include <cstddef>
#include <expected>
#include <functional>
#include <type_traits>

namespace kelvara::protocol {

// What leaves the call wrapper instead of a response: a failure it mapped, or
// an error it passed on untouched (an ABORTED or detailed UNKNOWN reply, the
// repeated call after a refresh, a failed refresh, the end of the session, a
// call before the clients exist). Repositories log the second kind as an
// exception and return their own generic failure.
struct CallError {
    enum class Kind { Mapped, PassedOn, SessionEnded };
    Kind kind = Kind::PassedOn;
    Failure failure;   // Mapped only
    QString text;      // what happened, for the event log
    int grpcCode = -1; // the status code when the error came from a call

    [[nodiscard]] bool isFailure() const { return kind == Kind::Mapped; }

    static CallError mapped(Failure failure, int code);
    static CallError passedOn(QString text, int code = -1);
    static CallError sessionEnded();
};

// The text a repository writes after "Failed to …: " or "Exception occurred: ".
[[nodiscard]] QString describe(const CallError &error);

template <class T> using CallResult = std::expected<T, CallError>;

// The value of a result read through `read`; the error kept as it is.
template <class T, class Read>
auto mapValue(const CallResult<T> &result, Read &&read)
    -> CallResult<std::invoke_result_t<Read, const T &>>
{
    if (!result)
        return std::unexpected(result.error());
    return std::invoke(std::forward<Read>(read), *result);
}

// g++ 12's unconstrained std::expected equality breaks QCoro's handle check for
// Task<CallResult<T>>; this exact overload, found through CallError, wins.
template <class T>
bool operator!=(std::coroutine_handle<QCoro::detail::TaskPromise<CallResult<T>>> handle,
                std::nullptr_t) noexcept
{
    return handle.address() != nullptr;
}

} // namespace kelvara::protocol
