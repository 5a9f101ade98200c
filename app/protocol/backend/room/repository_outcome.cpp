/*
 * Logs a failed call and picks the Failure its caller gets, both steered by the operation's plan
 * and by whether the wrapper had mapped the error.
 */
#include "protocol/backend/room/repository_outcome.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(kelvaraRepositoryLog, "kelvara.repository")

namespace kelvara::protocol {

Failure OutcomeRecorder::chooseFailure(const CallError &error, const OperationLog &plan)
{
    const bool mapped = error.isFailure();
    const auto &prefix = mapped ? plan.failurePrefix : plan.exceptionPrefix;
    if (prefix)
        m_log.logEvent(plan.eventType, LogType::error, *prefix + describe(error));
    else
        qCWarning(kelvaraRepositoryLog).noquote() << describe(error);
    const FailureChoice &choice = mapped ? plan.onFailure : plan.onException;
    switch (choice.how) {
    case FailureChoice::How::Itself:
        // An unmapped error has no failure of its own to pass on, so even Itself falls back to
        // UnexpectedFailure.
        return mapped ? error.failure : Failure(UnexpectedFailure{describe(error)});
    case FailureChoice::How::Fixed:
        return choice.fixed;
    case FailureChoice::How::Unexpected:
        break;
    }
    return UnexpectedFailure{describe(error)};
}

} // namespace kelvara::protocol
