#include "composition/meeting/process_media_engine.h"

#include <QPointer>

#include <utility>

namespace kelvara::composition {

ProcessMediaEngine::ProcessMediaEngine(Load load)
    : m_load(std::move(load))
{
}

ProcessMediaEngine::~ProcessMediaEngine()
{
    // Every wait ends, unloaded, so its coroutines finish and are freed: a wait for a signal of
    // ours would never wake once we are gone and would keep the waiters' frames for good.
    m_gone = true;
    for (const std::coroutine_handle<> waiting : std::exchange(m_waiting, {}))
        waiting.resume();
}

QCoro::Task<ProcessMediaEngine::Result> ProcessMediaEngine::engine()
{
    if (m_engine)
        co_return Result{platform::media::Shared<platform::media::MediaEngine>{m_engine}};
    // The load may end after the run has let this go (a quit while the module opens).
    const QPointer<ProcessMediaEngine> self(this);
    if (m_loading) {
        const bool here = co_await Settling{*this};
        if (!here)
            co_return Result{std::unexpected(platform::media::MediaError{})};
        if (m_engine)
            co_return Result{platform::media::Shared<platform::media::MediaEngine>{m_engine}};
        co_return Result{std::unexpected(m_lastError.value_or(platform::media::MediaError{}))};
    }
    m_loading = true;
    auto loading = m_load();
    Result loaded = co_await loading;
    if (!self)
        co_return loaded;
    m_loading = false;
    if (loaded)
        m_engine = loaded->ptr;
    else
        m_lastError = loaded.error();
    Q_EMIT settled();
    // Each waiter goes on in turn; one that must wait again waits for the next load.
    for (const std::coroutine_handle<> waiting : std::exchange(m_waiting, {}))
        waiting.resume();
    co_return loaded;
}

QCoro::Task<ProcessMediaEngine::Result> ProcessMediaEngine::whenLoaded()
{
    // A failed load leaves the waiters waiting for the next request's load.
    while (!m_engine) {
        const bool here = co_await Settling{*this};
        if (!here)
            co_return Result{std::unexpected(platform::media::MediaError{})};
    }
    co_return Result{platform::media::Shared<platform::media::MediaEngine>{m_engine}};
}

} // namespace kelvara::composition
