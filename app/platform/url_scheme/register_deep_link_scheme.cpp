/*
 * Runs the registrar's blocking work on the global thread pool and hands the outcome back to the
 * awaiting coroutine as a string, where an empty one means success.
 */
#include "platform/url_scheme/register_deep_link_scheme.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPromise>
#include <QThreadPool>

#include <qcoro/qcorofuture.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {
Q_LOGGING_CATEGORY(lcUrlScheme, "kelvara.url_scheme")
} // namespace

QCoro::Task<> registerDeepLinkScheme(std::shared_ptr<UrlSchemeRegistrar> registrar,
                                     QString executablePath)
{
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> error = promise->future();
    promise->start();
    // The lambda shares ownership of the promise and the registrar and has its own path, so the
    // work can finish even if the coroutine's frame is gone.
    QThreadPool::globalInstance()->start([promise, registrar, executablePath] {
        const auto registered = registrar->registerScheme(u"kelvara"_s, executablePath);
        promise->addResult(registered ? QString() : registered.error());
        promise->finish();
    });
    const QString failure = co_await error;
    if (!failure.isEmpty())
        qCCritical(lcUrlScheme).noquote() << "Failed to add deep link scheme:" << failure;
}

} // namespace kelvara::platform
