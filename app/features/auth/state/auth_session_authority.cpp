#include "features/auth/state/auth_session_authority.h"

namespace kelvara::auth {

protocol::SessionAuthority::SessionKind AuthSessionAuthority::sessionKind() const
{
    if (models::isSignedInWithZq(m_cubit.state()))
        return SessionKind::Marketplace;
    if (models::isGuestSignedIn(m_cubit.state()))
        return SessionKind::Guest;
    return SessionKind::SignedOut;
}

QCoro::Task<protocol::SessionAuthority::RefreshOutcome> AuthSessionAuthority::refreshTokens()
{
    const auto result = co_await m_refresher.refreshTokens();
    co_return RefreshOutcome{result.outcome == TokenRefresher::Outcome::Refreshed, result.error};
}

QCoro::Task<> AuthSessionAuthority::signOut(bool accountDoesNotExist)
{
    co_await m_cubit.signOut(accountDoesNotExist);
}

QCoro::Task<bool> AuthSessionAuthority::onUnauthorized()
{
    if (sessionKind() == SessionKind::Marketplace) {
        const auto result = co_await m_refresher.refreshTokens();
        co_return result.outcome == TokenRefresher::Outcome::Refreshed;
    }
    co_await m_cubit.signOut(false);
    co_return false;
}

} // namespace kelvara::auth
