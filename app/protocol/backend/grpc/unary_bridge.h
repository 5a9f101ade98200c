#pragma once

#include <QMetaObject>
#include <QObject>

#include <grpcpp/support/status.h>

#include <chrono>
#include <condition_variable>
#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace kelvara::protocol {

// The way back from gRPC's threads to the UI thread. The owner closes it when it goes,
// after it resumed its callers itself; what is posted later is dropped.
class UiThreadHop final {
public:
    explicit UiThreadHop(QObject *target)
        : m_target(target)
    {
    }

    void post(std::function<void()> work)
    {
        std::lock_guard lock(m_mutex);
        if (m_target)
            QMetaObject::invokeMethod(m_target, std::move(work), Qt::QueuedConnection);
    }

    void close()
    {
        std::lock_guard lock(m_mutex);
        m_target = nullptr;
    }

private:
    std::mutex m_mutex;
    QObject *m_target;
};

// One unary call from its start to the caller's resumption. gRPC settles it once, on its
// thread; the caller resumes once, on the UI thread: through the hop, or from the owner
// that waits for the settling when it goes.
class UnaryCompletion {
public:
    void settle(grpc::Status status)
    {
        {
            std::lock_guard lock(m_mutex);
            m_status = std::move(status);
            m_settled = true;
        }
        m_settledChanged.notify_all();
    }

    // False when gRPC has not settled the call by `until`.
    bool waitUntilSettled(std::chrono::steady_clock::time_point until)
    {
        std::unique_lock lock(m_mutex);
        return m_settledChanged.wait_until(lock, until, [this] { return m_settled; });
    }

    // UI thread; a second resume does nothing.
    void resume()
    {
        if (!std::exchange(m_resumed, true))
            m_caller.resume();
    }

    grpc::Status take()
    {
        std::lock_guard lock(m_mutex);
        return std::move(m_status);
    }

    void setCaller(std::coroutine_handle<> caller) { m_caller = caller; }

private:
    std::coroutine_handle<> m_caller;
    std::mutex m_mutex;
    std::condition_variable m_settledChanged;
    grpc::Status m_status;
    bool m_settled = false;
    bool m_resumed = false;
};

// co_await of one unary call: `start` hands the completion to the gRPC callback
// API; the status is stored on the gRPC thread and the coroutine resumes on the
// UI thread. The completion holds nothing of the call but the completion itself.
class UnaryAwaiter {
public:
    using Done = std::function<void(grpc::Status)>;
    using Start = std::function<void(Done)>;

    UnaryAwaiter(std::shared_ptr<UiThreadHop> hop, Start start)
        : m_hop(std::move(hop))
        , m_start(std::move(start))
    {
    }

    bool await_ready() const noexcept { return false; }

    void await_suspend(std::coroutine_handle<> caller)
    {
        m_completion->setCaller(caller);
        m_start([hop = m_hop, completion = m_completion](grpc::Status done) {
            completion->settle(std::move(done));
            hop->post([completion] { completion->resume(); });
        });
    }

    grpc::Status await_resume() { return m_completion->take(); }

    [[nodiscard]] const std::shared_ptr<UnaryCompletion> &completion() const
    {
        return m_completion;
    }

private:
    std::shared_ptr<UiThreadHop> m_hop;
    Start m_start;
    std::shared_ptr<UnaryCompletion> m_completion = std::make_shared<UnaryCompletion>();
};

} // namespace kelvara::protocol
