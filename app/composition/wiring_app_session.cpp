#include "composition/wiring_app_session.h"

#include "base/state/failure_or_task.h"
#include "composition/configuration_gate.h"
#include "features/auth/data/marketplace_auth_repository.h"
#include "features/profile/data/user_local_source.h"
#include "protocol/http/session_headers.h"

#include "base/state/detach.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kelvara::composition {

std::optional<protocol::SessionHeaders> sessionHeadersOf(const models::AuthCubitState &state)
{
    if (const auto tokens = models::asSignedInWithZq(state))
        return protocol::marketplaceSessionHeaders(tokens->accessToken,
                                                   tokens->zqxValidationKey.token);
    if (const auto *guest = std::get_if<models::GuestAuthenticated>(&state))
        if (guest->userCredentials)
            return protocol::guestSessionHeaders(guest->userCredentials->accessToken);
    return std::nullopt;
}

namespace {

QCoro::Task<> quitWhenFlushed(std::shared_ptr<auth::AuthCubit> cubit, QPointer<QEventLoop> loop,
                              std::shared_ptr<bool> done)
{
    auto flushing = cubit->secretsFlushed(); // named: see failure_or_task.h
    co_await flushing;
    *done = true;
    if (loop)
        loop->quit();
}

QCoro::Task<> logOffAt(std::shared_ptr<auth::MarketplaceAuthRepository> repository,
                       models::TokensInfoEntity tokens)
{
    auto loggingOff = repository->logoff(std::move(tokens)); // named: see failure_or_task.h
    co_await loggingOff;
}
} // namespace

QList<std::pair<QByteArray, QByteArray>> webSessionHeaders(const models::AuthCubitState &state)
{
    QList<std::pair<QByteArray, QByteArray>> list;
    if (const auto session = sessionHeadersOf(state))
        for (auto it = session->cbegin(); it != session->cend(); ++it)
            list.append({it.key().toUtf8(), it.value().toUtf8()});
    return list;
}

auth::AuthCubit::ServerLogoff serverLogoff(core::ServiceLocator &locator)
{
    return [&locator](models::TokensInfoEntity tokens) {
        return logOffAt(locator.locate<auth::MarketplaceAuthRepository>(), std::move(tokens));
    };
}

auth::AuthCubit::ServerLogoff
serverLogoffAt(std::shared_ptr<auth::MarketplaceAuthRepository> repository)
{
    return [repository = std::move(repository)](models::TokensInfoEntity tokens) {
        return logOffAt(repository, std::move(tokens));
    };
}

void finishSessionWrites(core::ServiceLocator &locator, std::chrono::milliseconds limit)
{
    if (!locator.isRegistered<auth::AuthCubit>())
        return;
    QEventLoop loop;
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    const auto done = std::make_shared<bool>(false);
    detach(quitWhenFlushed(locator.locate<auth::AuthCubit>(), &loop, done),
           u"Session: the last keychain writes"_s);
    if (!*done)
        loop.exec();
}

AppSession::AppSession(core::ServiceLocator &locator)
    : locator(locator)
    , cubit(locator.locate<auth::AuthCubit>())
    , users(locator.locate<profile::UserBloc>())
    , profileRemote(locator.locate<profile::ProfileRemoteSource>())
    , log(locator.locate<protocol::EventLogSink>())
    , marketplaceSite(locator.locate<LoadedAddresses>()->marketplaceSite)
{
}

std::shared_ptr<profile::ProfileBloc> AppSession::makeProfileBloc() const
{
    return locator.locate<profile::ProfileBloc>();
}

QCoro::Task<> AppSession::restore()
{
    // Taken before the wait: nothing of the session is touched after it.
    const auto holder = cubit;
    auto storedUser = locator.locate<profile::UserLocalSource>();
    auto restoring = holder->restore(); // named: see failure_or_task.h
    co_await restoring;
    holder->watch(holder.get(), [storedUser](const models::AuthCubitState &state) {
        if (std::holds_alternative<models::UnAuthenticated>(state))
            storedUser->deleteUser(); // not awaited: the cache drops it at once
    });
}

} // namespace kelvara::composition
