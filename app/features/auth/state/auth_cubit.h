#pragma once

#include "base/state/state_holder.h"
#include "core/storage/persisted_state_storage.h"
#include "features/auth/data/session_secrets.h"
#include "features/auth/state/auth_state_entry.h"
#include "models/auth/auth_cubit_state.h"
#include "protocol/grpc/session_metadata.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace kelvara::auth {

struct AuthCubitNoEvent {
    friend bool operator==(const AuthCubitNoEvent &, const AuthCubitNoEvent &) = default;
};

// Who is signed in, for the whole process. The kind of session is persisted under
// "authState"; its tokens live only in the keychain (SessionSecrets) and here.
// The call credentials are always set before a new state is published.
class AuthCubit final : public StateHolder<models::AuthCubitState, AuthCubitNoEvent> {
public:
    // Ends a marketplace session at the server; failures are ignored by the caller.
    using ServerLogoff = std::function<QCoro::Task<>(models::TokensInfoEntity)>;

    AuthCubit(std::shared_ptr<core::PersistedStateStorage> storage,
              std::shared_ptr<SessionSecrets> secrets, protocol::GrpcAuthInterceptor &credentials);

    // Reads the stored session back (signed out when anything is missing or broken)
    // and applies its credentials.
    QCoro::Task<> restore();

    void setServerLogoff(ServerLogoff logoff) { m_serverLogoff = std::move(logoff); }

    void onMarketplaceSignedIn(const models::TokensInfoEntity &tokens);
    void completeGuestSignIn(const models::GuestCredentials &credentials);
    // The guest's token on the calls before the session is published, so the profile can be
    // read with it.
    void carryGuestToken(const models::GuestCredentials &credentials);
    // Takes credentials of an unfinished sign-in off the calls; a published session keeps its.
    void dropUnpublishedCredentials();
    // Logs a marketplace session off at the server first; never fails.
    QCoro::Task<> signOut(bool isAccountNotExist = false);
    void clearSession(bool isAccountNotExist);

    // Completes when the keychain holds what the current state says.
    QCoro::Task<> secretsFlushed() { return m_secrets->flushed(); }

private:
    void publishAndKeep(models::AuthCubitState next);

    std::shared_ptr<core::PersistedStateStorage> m_storage;
    std::shared_ptr<SessionSecrets> m_secrets;
    protocol::GrpcAuthInterceptor &m_credentials;
    ServerLogoff m_serverLogoff;
};

} // namespace kelvara::auth
