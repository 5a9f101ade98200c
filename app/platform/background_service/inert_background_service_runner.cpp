#include "platform/background_service/inert_background_service_runner.h"

namespace kelvara::platform {

void InertBackgroundServiceRunner::configure(Entry onStart)
{
    Q_UNUSED(onStart);
}

QCoro::Task<bool> InertBackgroundServiceRunner::start()
{
    co_return false;
}

void InertBackgroundServiceRunner::invoke(const QString &method, const QVariantMap &args)
{
    Q_UNUSED(method);
    Q_UNUSED(args);
}

} // namespace kelvara::platform
