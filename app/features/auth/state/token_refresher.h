#pragma once

#include "base/failures/failure.h"
#include "features/auth/data/marketplace_auth_api.h"
#include "features/auth/state/auth_cubit.h"

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kelvara::auth {

// Renews the marketplace token set through the two-step slide exchange. Callers
// that ask while a refresh runs share its outcome. An exchange that the service
// refuses is retried with back-off (five attempts in all); when the last one is
// refused too the user is signed out. Transport errors and missing cookies end
// the refresh at once, without a sign-out.
class TokenRefresher {
public:
    // The wait before attempt `attempt + 1` (attempt counts from 1).
    using Backoff = std::function<std::chrono::milliseconds(int attempt)>;

    enum class Outcome { Refreshed, NothingToRefresh, Refused, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString error; // why, when not refreshed
    };

    TokenRefresher(MarketplaceAuthApi &api, AuthCubit &cubit, Backoff backoff = defaultBackoff);
    ~TokenRefresher();

    QCoro::Task<Result> refreshTokens();

    // 0.5 s x 2^attempt, +-25 % jitter, at most 30 s.
    static std::chrono::milliseconds defaultBackoff(int attempt);
    static constexpr int kMaxAttempts = 5;

private:
    struct InFlight;
    QCoro::Task<> run(std::shared_ptr<InFlight> flight, models::TokensInfoEntity tokens);
    QCoro::Task<Result> exchange(models::TokensInfoEntity tokens);

    MarketplaceAuthApi &m_api;
    AuthCubit &m_cubit;
    Backoff m_backoff;
    std::shared_ptr<InFlight> m_inFlight;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kelvara::auth
