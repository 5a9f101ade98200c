#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThread>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace kelvara::core {

// One thread that runs submitted jobs one at a time, in the order they were submitted:
// file writes never overtake each other, and a database connection stays on one thread.
class SerialWorker final {
public:
    explicit SerialWorker(const QString &name);
    // Finishes every job already submitted, then stops the thread.
    ~SerialWorker();
    SerialWorker(const SerialWorker &) = delete;
    SerialWorker &operator=(const SerialWorker &) = delete;

    // Runs `job` on the worker; the future carries its result (await it with QCoro).
    template <class Job> auto run(Job job) -> QFuture<std::invoke_result_t<Job &>>
    {
        using Result = std::invoke_result_t<Job &>;
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        post([promise, job = std::move(job)]() mutable {
            try {
                if constexpr (std::is_void_v<Result>)
                    job();
                else
                    promise->addResult(job());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    [[nodiscard]] QThread *thread() const { return m_thread.get(); }

private:
    void post(std::function<void()> job);

    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_context; // lives on m_thread; jobs are queued to it
};

} // namespace kelvara::core
