#include "composition/event_log_sender.h"

#include "composition/process_backend_module.h"
#include "protocol/grpc/server_error_mapper.h"

namespace kelvara::composition {

QCoro::Task<FailureOr<Unit>> DeferredLogEventSender::call(protocol::LogModel record)
{
    if (!m_sender) {
        if (!m_locator.locate<ProcessBackendModule>()->isLoaded())
            co_return failureOf(UnexpectedFailure{QStringLiteral("the backend is not loaded")});
        m_sender = backendOf(m_locator).makeLogEventSender(
            *m_locator.locate<protocol::ServerErrorMapper>());
    }
    const std::shared_ptr<protocol::LogEventSender> sender = m_sender; // outlives this one
    auto sending = sender->call(std::move(record)); // named: see failure_or_task.h
    FailureOr<Unit> sent = co_await sending;
    co_return sent;
}

} // namespace kelvara::composition
