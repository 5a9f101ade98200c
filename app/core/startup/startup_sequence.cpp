#include "core/startup/startup_sequence.h"

#include <QLoggingCategory>

#include <exception>

using namespace Qt::StringLiterals;

namespace kelvara::core {
namespace {
Q_LOGGING_CATEGORY(lcStartup, "kelvara.startup")
} // namespace

QCoro::Task<std::optional<StartupFailure>> runStartupSequence(QList<StartupStep> steps)
{
    std::optional<StartupFailure> failed;
    for (const StartupStep &step : steps) {
        qCInfo(lcStartup).noquote() << "start step:" << step.name;
        FailureOr<Unit> done;
        try {
            done = co_await step.run();
        } catch (const std::exception &error) {
            done = failureOf(UnexpectedFailure{QString::fromUtf8(error.what())});
        }
        if (!done) {
            qCCritical(lcStartup).noquote()
                << "start step failed:" << step.name << kelvaraText(done.error());
            failed = StartupFailure{step.name, done.error()};
            break;
        }
    }
    co_return failed;
}

} // namespace kelvara::core
