#pragma once

#include "core/locator/service_locator.h"
#include "protocol/event_log/log_event_sender.h"

#include <memory>

namespace kelvara::composition {

// The event log's server path as the logger holds it from the start: the backend module and
// the call wrapper come after the first records, so the sender is made at the first send
// (only a signed-in session sends, and it stands on both).
class DeferredLogEventSender final : public protocol::LogEventSender {
public:
    explicit DeferredLogEventSender(core::ServiceLocator &locator)
        : m_locator(locator)
    {
    }

    QCoro::Task<FailureOr<Unit>> call(protocol::LogModel record) override;

private:
    core::ServiceLocator &m_locator;
    std::shared_ptr<protocol::LogEventSender> m_sender;
};

} // namespace kelvara::composition
