#pragma once

#include "platform/media/media_engine.h"

#include <QObject>

#include <qcorotask.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kelvara::composition {

// The one media engine of the process, loaded at its first request: callers that come while it
// loads wait for that load, and a failed load is tried again at the next request. The program
// loads the engine's module; tests of composed pages hand over an engine of their own.
class ProcessMediaEngine final : public QObject {
    Q_OBJECT
public:
    using Result =
        platform::media::MediaResultOf<platform::media::Shared<platform::media::MediaEngine>>;

    using Load = std::function<QCoro::Task<Result>()>;

    explicit ProcessMediaEngine(Load load);
    ~ProcessMediaEngine() override;
    ProcessMediaEngine(const ProcessMediaEngine &) = delete;
    ProcessMediaEngine &operator=(const ProcessMediaEngine &) = delete;
    QCoro::Task<Result> engine();
    // The engine once some other caller has loaded it, without loading it: for holders that
    // keep a choice for the media but must not map the media libraries before media is used.
    QCoro::Task<Result> whenLoaded();
    // Null until a load has succeeded.
    [[nodiscard]] std::shared_ptr<platform::media::MediaEngine> loaded() const { return m_engine; }

Q_SIGNALS:
    void settled();

private:
    // Suspends until a load settles or the engine goes; true while the engine is there.
    struct Settling {
        ProcessMediaEngine &engines;
        [[nodiscard]] bool await_ready() const noexcept { return engines.m_gone; }
        void await_suspend(std::coroutine_handle<> waiting)
        {
            engines.m_waiting.push_back(waiting);
        }
        [[nodiscard]] bool await_resume() const noexcept { return !engines.m_gone; }
    };

    Load m_load;
    std::shared_ptr<platform::media::MediaEngine> m_engine;
    std::optional<platform::media::MediaError> m_lastError;
    bool m_loading = false;
    bool m_gone = false;
    std::vector<std::coroutine_handle<>> m_waiting;
};

} // namespace kelvara::composition
