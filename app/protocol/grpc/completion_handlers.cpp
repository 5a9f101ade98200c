#include "protocol/grpc/completion_handlers.h"

namespace kelvara::protocol {

CompletionHandlers::Hold::Hold(std::shared_ptr<CompletionHandlers> handlers)
    : m_handlers(std::move(handlers))
{
    std::lock_guard lock(m_handlers->m_mutex);
    ++m_handlers->m_held;
}

CompletionHandlers::Hold::~Hold()
{
    std::lock_guard lock(m_handlers->m_mutex);
    if (--m_handlers->m_held == 0)
        m_handlers->m_gone.notify_all();
}

bool CompletionHandlers::none() const
{
    std::lock_guard lock(m_mutex);
    return m_held == 0;
}

bool CompletionHandlers::waitForNone(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    return m_gone.wait_for(lock, limit, [this] { return m_held == 0; });
}

} // namespace kelvara::protocol
