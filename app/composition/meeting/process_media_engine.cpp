#include "composition/meeting/process_media_engine.h"

#include <QPointer>

#include <qcorosignal.h>

namespace kelvara::composition {

ProcessMediaEngine::ProcessMediaEngine(Load load)
    : m_load(std::move(load))
{
}

QCoro::Task<ProcessMediaEngine::Result> ProcessMediaEngine::engine()
{
    if (m_engine)
        co_return Result{platform::media::Shared<platform::media::MediaEngine>{m_engine}};
    // The load may end after the run has let this go (a quit while the module opens).
    const QPointer<ProcessMediaEngine> self(this);
    if (m_loading) {
        co_await qCoro(this, &ProcessMediaEngine::settled);
        if (!self)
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
    co_return loaded;
}

QCoro::Task<ProcessMediaEngine::Result> ProcessMediaEngine::whenLoaded()
{
    const QPointer<ProcessMediaEngine> self(this);
    // A failed load leaves the waiters waiting for the next request's load.
    while (!m_engine) {
        co_await qCoro(this, &ProcessMediaEngine::settled);
        if (!self)
            co_return Result{std::unexpected(platform::media::MediaError{})};
    }
    co_return Result{platform::media::Shared<platform::media::MediaEngine>{m_engine}};
}

} // namespace kelvara::composition
