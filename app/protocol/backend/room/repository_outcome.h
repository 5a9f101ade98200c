#pragma once

#include "protocol/event_log/event_log_sink.h"
#include "protocol/grpc/call_error.h"

#include <optional>

namespace kelvara::protocol {

// What a repository returns when a call fails: the failure the wrapper mapped,
// UnexpectedFailure, or the operation's own failure kind.
struct FailureChoice {
    enum class How { Itself, Unexpected, Fixed };
    How how = How::Unexpected;
    Failure fixed;

    static FailureChoice itself() { return {How::Itself, {}}; }
    static FailureChoice unexpected() { return {How::Unexpected, {}}; }
    static FailureChoice as(Failure failure) { return {How::Fixed, std::move(failure)}; }
};

// The event-log records of one repository operation. A text left out writes no
// event-log record (an error then goes to the debug log only). Written with every
// member named, in order.
struct OperationLog {
    LogEventType eventType = LogEventType::unknown;
    std::optional<QString> success;         // info record on success
    std::optional<QString> failurePrefix;   // error record: prefix + the mapped failure
    std::optional<QString> exceptionPrefix; // error record: prefix + any other error
    FailureChoice onFailure = FailureChoice::itself();
    FailureChoice onException = FailureChoice::unexpected();
};

// Writes the operation's record and turns a call's outcome into its FailureOr.
class OutcomeRecorder final {
public:
    explicit OutcomeRecorder(EventLogSink &log)
        : m_log(log)
    {
    }

    template <class T> FailureOr<T> settle(CallResult<T> result, const OperationLog &plan)
    {
        if (result) {
            if (plan.success)
                m_log.logEvent(plan.eventType, LogType::info, *plan.success);
            return std::move(*result);
        }
        return kelvara::failureOf(chooseFailure(result.error(), plan));
    }

private:
    Failure chooseFailure(const CallError &error, const OperationLog &plan);

    EventLogSink &m_log;
};

} // namespace kelvara::protocol
