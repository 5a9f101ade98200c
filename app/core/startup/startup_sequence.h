#pragma once

#include "base/failures/failure.h"
#include "base/state/failure_or_task.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace kelvara::core {

// One awaited step of the start; a failure stops the start there.
struct StartupStep {
    QString name;
    std::function<QCoro::Task<FailureOr<Unit>>()> run;
};

struct StartupFailure {
    QString step;
    Failure failure;
};

// Runs the steps strictly one after the other and logs each; none after a failed one. A step
// that throws counts as failed with UnexpectedFailure. Gives the failure, or none when all ran.
QCoro::Task<std::optional<StartupFailure>> runStartupSequence(QList<StartupStep> steps);

} // namespace kelvara::core
