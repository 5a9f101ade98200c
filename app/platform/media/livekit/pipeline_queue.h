#pragma once

#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>
#include <type_traits>

namespace kelvara::platform::media {

// Opening and closing devices and changing pipeline states can take long (a camera
// may need a second to open), so they run here, off the UI thread, one at a time and
// in the order asked: a branch is never torn down before it was set up.
void enqueuePipelineWork(std::function<void()> work);

// The same, with a result to co_await.
template <class Fn> QFuture<std::invoke_result_t<Fn>> onPipelineQueue(Fn work)
{
    using Result = std::invoke_result_t<Fn>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    enqueuePipelineWork([promise, work = std::move(work)]() mutable {
        if constexpr (std::is_void_v<Result>)
            work();
        else
            promise->addResult(work());
        promise->finish();
    });
    return future;
}

} // namespace kelvara::platform::media
