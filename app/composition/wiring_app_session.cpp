#include "composition/wiring_app_session.h"

#include "base/state/failure_or_task.h"
#include "features/auth/data/tls_trust.h"
#include "protocol/grpc/grpc_clients.h"
#include "protocol/grpc/server_error_mapper.h"
#include "protocol/http/session_headers.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace kelvara::composition {
namespace {
Q_LOGGING_CATEGORY(lcEvents, "kelvara.events")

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

auth::RequestHeadersProvider::Identity clientIdentity()
{
    return {QSysInfo::machineHostName(), u"Kelvara"_s, QCoreApplication::applicationVersion()};
}
} // namespace

void DebugEventLogSink::logEvent(protocol::LogEventType eventType, protocol::LogType type,
                                 const QString &description)
{
    qCDebug(lcEvents).noquote() << protocol::logTypeName(type)
                                << protocol::logEventTypeName(eventType) << description;
}

AppSession::AppSession(Needs needs)
    : clients(needs.clients)
    , marketplaceSite(std::move(needs.marketplaceSite))
    , secureStore(std::move(needs.secureStore))
    , secrets(std::make_shared<auth::SessionSecrets>(secureStore))
    , cubit(std::make_unique<auth::AuthCubit>(needs.storage, secrets, clients.authInterceptor()))
    , headers(std::make_shared<auth::RequestHeadersProvider>(clientIdentity(), secureStore))
    , http(std::make_unique<auth::MarketplaceHttpClient>(needs.marketplaceBase, headers,
                                                         auth::trustedTlsConfiguration()))
    , api(std::make_unique<auth::MarketplaceAuthApi>(*http))
    , refresher(std::make_unique<auth::TokenRefresher>(*api, *cubit))
    , authority(std::make_unique<auth::AuthSessionAuthority>(*cubit, *refresher))
    , calls(std::make_unique<protocol::ServerErrorMapper>(clients, *authority))
    , accountCalls(std::make_unique<protocol::AccountCalls>(*calls))
    , marketplace(std::make_unique<auth::MarketplaceAuthRepository>(*api, log))
    , accounts(std::make_unique<auth::UserRepository>(*accountCalls, log))
    , storedUser(std::make_unique<profile::UserLocalSource>(std::move(needs.cache)))
    , profileRemote(std::make_unique<profile::ProfileRemoteSource>(*accountCalls))
    , profiles(std::make_unique<profile::ProfileRepository>(*profileRemote, *storedUser))
    , avatars(std::make_unique<profile::AvatarUploadClient>(
          needs.webBase, auth::trustedTlsConfiguration(), [this] { return webSessionHeaders(); },
          [this] { return authority->onUnauthorized(); }))
    , users(std::make_unique<profile::UserBloc>(
          profile::GetProfileUseCase(*profiles), profile::EditProfileUseCase(*profiles),
          profile::WatchUserUseCase(*profiles), profile::SaveUserUseCase(*profiles)))
{
    cubit->setServerLogoff(
        [this](models::TokensInfoEntity tokens) { return logOffAtServer(std::move(tokens)); });
    users->add(models::user_event::Started{});
}

AppSession::~AppSession() = default;

std::unique_ptr<profile::ProfileBloc> AppSession::makeProfileBloc()
{
    return std::make_unique<profile::ProfileBloc>(
        profile::DeleteProfileUseCase(*profiles), profile::UploadAvatarUseCase(*avatars),
        profile::DeleteAvatarUseCase(*avatars), profile::EditProfileUseCase(*profiles),
        [this](models::TokensInfoEntity tokens) { return logOffAtServer(std::move(tokens)); });
}

QCoro::Task<> AppSession::restore()
{
    auto restoring = cubit->restore(); // named: see failure_or_task.h
    co_await restoring;
    cubit->watch(cubit.get(), [this](const models::AuthCubitState &state) {
        if (std::holds_alternative<models::UnAuthenticated>(state))
            storedUser->deleteUser(); // not awaited: the cache drops it at once
    });
}

QCoro::Task<> AppSession::logOffAtServer(models::TokensInfoEntity tokens)
{
    auto loggingOff = marketplace->logoff(std::move(tokens)); // named: see failure_or_task.h
    co_await loggingOff;
}

profile::AvatarUploadClient::Headers AppSession::webSessionHeaders() const
{
    profile::AvatarUploadClient::Headers list;
    if (const auto session = sessionHeadersOf(cubit->state()))
        for (auto it = session->cbegin(); it != session->cend(); ++it)
            list.append({it.key().toUtf8(), it.value().toUtf8()});
    return list;
}

} // namespace kelvara::composition
