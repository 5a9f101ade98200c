#pragma once

#include "base/state/failure_or_task.h"
#include "protocol/event_log/log_model.h"

#include <qcoro/qcorotask.h>

namespace kelvara::protocol {

// sendLogEvent: the server path of the event log (RoomManagerService/LogEvent). A failed send
// answers UnexpectedFailure and is written to the debug log only.
class LogEventSender {
public:
    virtual ~LogEventSender() = default;
    virtual QCoro::Task<FailureOr<Unit>> call(LogModel record) = 0;
};

} // namespace kelvara::protocol
