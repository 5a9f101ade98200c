#pragma once

#include "base/state/failure_or_task.h"

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include <exception>
#include <utility>

namespace kelvara {

namespace task_detail {

template <class T> QCoro::Task<> logFailures(QCoro::Task<T> task, QString context)
{
    try {
        co_await task;
    } catch (const std::exception &error) {
        qWarning("%s failed: %s", qUtf8Printable(context), error.what());
    } catch (...) {
        qWarning("%s failed with an exception of unknown type", qUtf8Printable(context));
    }
}

} // namespace task_detail

// Lets `task` run on without anyone awaiting it. A task nobody awaits keeps what it throws to
// itself, so this logs it under `context` (who started the work and what it is).
template <class T> void detach(QCoro::Task<T> task, QString context)
{
    task_detail::logFailures(std::move(task), std::move(context));
}

} // namespace kelvara
