#pragma once

#include "base/state/failure_or_task.h"
#include "protocol/event_log/log_event_sender.h"

#include <qcoro/qcorotask.h>

namespace kelvara::protocol {

class ServerErrorMapper;

// sendLogEvent: sends one stored record with RoomManagerService/LogEvent. A failed
// send answers UnexpectedFailure and goes to the debug log only, never to the
// event log (which would send again).
class SendLogEventUseCase final : public LogEventSender {
public:
    explicit SendLogEventUseCase(ServerErrorMapper &calls)
        : m_calls(calls)
    {
    }

    QCoro::Task<FailureOr<Unit>> call(LogModel record) override;

private:
    ServerErrorMapper &m_calls;
};

} // namespace kelvara::protocol
