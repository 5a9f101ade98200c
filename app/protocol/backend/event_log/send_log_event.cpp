/*
 * Sends one stored log record to the server; a record without a timestamp is refused before a
 * request is built, and either kind of failure is written to the debug log and answered as
 * UnexpectedFailure.
 */
#include "protocol/backend/event_log/send_log_event.h"

#include "protocol/backend/event_log/log_request_builder.h"
#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/grpc/server_error_mapper.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(kelvaraEventLogLog, "kelvara.eventlog")

namespace kelvara::protocol {

QCoro::Task<FailureOr<Unit>> SendLogEventUseCase::call(LogModel record)
{
    // buildLogRequest would leave a missing timestamp unset without complaint, so its precondition
    // is enforced here.
    if (!record.timestamp) {
        qCWarning(kelvaraEventLogLog) << "An event-log record without a timestamp is not sent";
        co_return failureOf(UnexpectedFailure{QStringLiteral("record without a timestamp")});
    }
    auto sent = co_await m_calls.call<rpc::RoomManagerService::LogEvent>(buildLogRequest(record));
    if (!sent) {
        qCCritical(kelvaraEventLogLog).noquote()
            << "Failed to send logs to server. Error:" << describe(sent.error());
        co_return failureOf(UnexpectedFailure{describe(sent.error())});
    }
    co_return FailureOr<Unit>(Unit{}); // not a bare Unit{}: see room_calls.h
}

} // namespace kelvara::protocol
