#include "features/auth/state/auth_cubit.h"

#include "base/state/failure_or_task.h"
#include "base/values/fields.h"
#include "base/values/json_form.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::auth {
namespace {
Q_LOGGING_CATEGORY(lcAuth, "kelvara.auth", QtInfoMsg)

void applyCredentials(protocol::GrpcAuthInterceptor &credentials,
                      const models::AuthCubitState &state)
{
    std::visit(overloaded{
                   [&](const models::AuthenticatedViaZq &zq) {
                       if (zq.tokensInfoEntity)
                           credentials.setAuthHeaders(zq.tokensInfoEntity->accessToken,
                                                      zq.tokensInfoEntity->zqxValidationKey.token);
                   },
                   [&](const models::GuestAuthenticated &guest) {
                       if (guest.userCredentials)
                           credentials.setBearerHeader(guest.userCredentials->accessToken);
                   },
                   [&](const models::UnAuthenticated &) { credentials.clearSession(); },
               },
               state);
}

QCoro::Task<> persist(std::shared_ptr<core::PersistedStateStorage> storage, Json entry)
{
    const auto stored = co_await storage->persistStateEntry(kAuthStateKey, std::move(entry));
    if (!stored)
        qCWarning(lcAuth).noquote()
            << "[AuthCubit] cannot store authState:" << toText(stored.error());
}
} // namespace

AuthCubit::AuthCubit(std::shared_ptr<core::PersistedStateStorage> storage,
                     std::shared_ptr<SessionSecrets> secrets,
                     protocol::GrpcAuthInterceptor &credentials)
    : StateHolder(models::UnAuthenticated{})
    , m_storage(std::move(storage))
    , m_secrets(std::move(secrets))
    , m_credentials(credentials)
{
}

QCoro::Task<> AuthCubit::restore()
{
    QPointer<AuthCubit> self(this);
    models::AuthCubitState restored = models::UnAuthenticated{};
    if (const auto entry = m_storage->readStoredStateMap(kAuthStateKey)) {
        auto kind = authStateKindOf(*entry);
        if (!kind) {
            qCWarning(lcAuth).noquote()
                << "[AuthCubit] authState restored as signed out:" << toText(kind.error());
            auto keepingAside = m_storage->keepEntryAside(kAuthStateKey);
            co_await keepingAside;
        } else if (models::isSignedIn(*kind)) {
            // A session whose secrets are gone (another machine's keychain, a wiped
            // keychain) cannot be resumed: start signed out.
            auto loading = m_secrets->load(*kind);
            if (auto withSecrets = co_await loading)
                restored = std::move(*withSecrets);
        } else {
            restored = *kind;
        }
    }
    if (!self || isClosed())
        co_return;
    applyCredentials(m_credentials, restored);
    publish(restored);
    persist(m_storage, authStateEntry(state()));
    if (!models::isSignedIn(state()))
        m_secrets->store(state());
}

void AuthCubit::publishAndKeep(models::AuthCubitState next)
{
    if (next == state())
        return;
    publish(std::move(next));
    persist(m_storage, authStateEntry(state()));
    m_secrets->store(state());
}

void AuthCubit::onMarketplaceSignedIn(const models::TokensInfoEntity &tokens)
{
    m_credentials.setAuthHeaders(tokens.accessToken, tokens.zqxValidationKey.token);
    publishAndKeep(models::AuthenticatedViaZq{tokens});
}

void AuthCubit::completeGuestSignIn(const models::GuestCredentials &credentials)
{
    m_credentials.setBearerHeader(credentials.accessToken);
    publishAndKeep(models::GuestAuthenticated{credentials});
}

QCoro::Task<> AuthCubit::signOut(bool isAccountNotExist)
{
    if (const auto tokens = models::asSignedInWithZq(state()); tokens && m_serverLogoff) {
        QPointer<AuthCubit> self(this);
        co_await m_serverLogoff(*tokens);
        if (!self)
            co_return;
    }
    clearSession(isAccountNotExist);
}

void AuthCubit::carryGuestToken(const models::GuestCredentials &credentials)
{
    m_credentials.setBearerHeader(credentials.accessToken);
}

void AuthCubit::dropUnpublishedCredentials()
{
    if (!models::isSignedIn(state()))
        m_credentials.clearSession();
}

void AuthCubit::clearSession(bool isAccountNotExist)
{
    qCDebug(lcAuth) << "clearToken";
    m_credentials.clearSession();
    publishAndKeep(models::UnAuthenticated{isAccountNotExist});
}

} // namespace kelvara::auth
