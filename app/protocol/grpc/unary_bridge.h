#pragma once

#include <QMetaObject>
#include <QObject>

#include <grpcpp/support/status.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <mutex>

namespace kelvara::protocol {

// The way back from gRPC's threads to the UI thread. The owner closes it when it
// goes, after which completions are dropped instead of resuming a dead caller.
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

// co_await of one unary call: `start` hands the completion to the gRPC callback
// API; the status is stored on the gRPC thread and the coroutine resumes on the
// UI thread.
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
        m_start([hop = m_hop, status = m_status, caller](grpc::Status done) {
            *status = std::move(done);
            hop->post([caller] { caller.resume(); });
        });
    }

    grpc::Status await_resume() { return std::move(*m_status); }

private:
    std::shared_ptr<UiThreadHop> m_hop;
    Start m_start;
    std::shared_ptr<grpc::Status> m_status = std::make_shared<grpc::Status>();
};

} // namespace kelvara::protocol
