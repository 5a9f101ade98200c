#include "composition/process_media_engine.h"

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
    if (m_loading) {
        co_await qCoro(this, &ProcessMediaEngine::settled);
        if (m_engine)
            co_return Result{platform::media::Shared<platform::media::MediaEngine>{m_engine}};
        co_return Result{std::unexpected(m_lastError.value_or(platform::media::MediaError{}))};
    }
    m_loading = true;
    auto loading = m_load(); // named: g++ 12 temporaries
    Result loaded = co_await loading;
    m_loading = false;
    if (loaded)
        m_engine = loaded->ptr;
    else
        m_lastError = loaded.error();
    Q_EMIT settled();
    co_return loaded;
}

} // namespace kelvara::composition
