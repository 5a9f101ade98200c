#pragma once

#include "base/failures/failure.h"
#include "core/calls/retry_policy.h"
#include "features/auth/data/marketplace_auth_api.h"
#include "features/auth/state/auth_cubit.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace kelvara::auth {

class RefreshInFlight;

// Renews the marketplace token set through the two-step slide exchange. Callers
// that ask while a refresh runs share its outcome. An exchange that the service
// refuses is retried with the shared back-off policy; when the last attempt is
// refused too the user is signed out. Transport errors and missing cookies end
// the refresh at once, without a sign-out.
class TokenRefresher {
public:
    enum class Outcome { Refreshed, NothingToRefresh, Refused, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString error; // why, when not refreshed
    };

    // `retry` is where the back-off waits come from; tests shorten them.
    TokenRefresher(MarketplaceAuthApi &api, AuthCubit &cubit,
                   RetryEnvironment retry = systemRetryEnvironment());
    ~TokenRefresher();

    QCoro::Task<Result> refreshTokens();

private:
    QCoro::Task<> run(std::shared_ptr<RefreshInFlight> flight, models::TokensInfoEntity tokens);
    QCoro::Task<Result> exchange(models::TokensInfoEntity tokens);

    MarketplaceAuthApi &m_api;
    AuthCubit &m_cubit;
    RetryEnvironment m_retry;
    std::shared_ptr<RefreshInFlight> m_inFlight;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kelvara::auth
