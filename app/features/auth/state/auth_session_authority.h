#pragma once

#include "features/auth/state/auth_cubit.h"
#include "features/auth/state/token_refresher.h"
#include "protocol/grpc/session_authority.h"

namespace kelvara::auth {

// What the gRPC call wrapper and the HTTP 401 handling ask of the sign-in: the
// kind of session, one shared refresh, the sign-out.
class AuthSessionAuthority final : public protocol::SessionAuthority {
public:
    AuthSessionAuthority(AuthCubit &cubit, TokenRefresher &refresher)
        : m_cubit(cubit)
        , m_refresher(refresher)
    {
    }

    [[nodiscard]] SessionKind sessionKind() const override;
    QCoro::Task<RefreshOutcome> refreshTokens() override;
    QCoro::Task<> signOut(bool accountDoesNotExist) override;

    // An HTTP 401 of the backend: a marketplace session is refreshed (true: repeat
    // the request once), any other is signed out (false).
    QCoro::Task<bool> onUnauthorized();

private:
    AuthCubit &m_cubit;
    TokenRefresher &m_refresher;
};

} // namespace kelvara::auth
