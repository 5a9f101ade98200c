#include "features/auth/state/token_refresher.h"

#include "base/state/failure_or_task.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QObject>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

// The refresh that runs now; every caller waits for its result.
struct TokenRefresher::InFlight {
    std::optional<Result> result;
};

TokenRefresher::TokenRefresher(MarketplaceAuthApi &api, AuthCubit &cubit, Backoff backoff)
    : m_api(api)
    , m_cubit(cubit)
    , m_backoff(std::move(backoff))
{
}

TokenRefresher::~TokenRefresher()
{
    *m_alive = false;
}

std::chrono::milliseconds TokenRefresher::defaultBackoff(int attempt)
{
    const double jitter = 1.0 + 0.25 * (2.0 * QRandomGenerator::global()->generateDouble() - 1.0);
    const double ms = 500.0 * std::pow(2.0, std::min(attempt, 31)) * jitter;
    return std::chrono::milliseconds(qint64(std::min(ms, 30000.0)));
}

QCoro::Task<TokenRefresher::Result> TokenRefresher::refreshTokens()
{
    const auto tokens = models::asSignedInWithZq(m_cubit.state());
    if (!tokens)
        co_return Result{Outcome::NothingToRefresh, u"no marketplace session"_s};
    auto flight = m_inFlight;
    if (!flight) {
        flight = m_inFlight = std::make_shared<InFlight>();
        run(flight, *tokens);
    }
    while (!flight->result)
        co_await QCoro::sleepFor(std::chrono::milliseconds(2));
    co_return *flight->result;
}

QCoro::Task<> TokenRefresher::run(std::shared_ptr<InFlight> flight, models::TokensInfoEntity tokens)
{
    const auto alive = m_alive;
    Result result;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        result = co_await exchange(tokens);
        if (!*alive) {
            flight->result = Result{Outcome::Failed, u"closed"_s};
            co_return;
        }
        if (result.outcome != Outcome::Refused || attempt == kMaxAttempts)
            break;
        co_await QCoro::sleepFor(m_backoff(attempt));
        if (!*alive) {
            flight->result = Result{Outcome::Failed, u"closed"_s};
            co_return;
        }
    }
    if (result.outcome == Outcome::Refused)
        co_await m_cubit.signOut(false);
    if (*alive && m_inFlight == flight)
        m_inFlight.reset();
    flight->result = result;
}

QCoro::Task<TokenRefresher::Result> TokenRefresher::exchange(models::TokensInfoEntity tokens)
{
    const auto slid = co_await m_api.slide(tokens);
    if (!slid)
        co_return Result{Outcome::Failed, toText(slid.error())};
    const auto *success = std::get_if<models::slide_auth_response::Success>(&*slid);
    if (!success || !success->payload.tokenInfo)
        co_return Result{Outcome::Refused, u"slide refused: %1"_s.arg(toText(*slid))};
    const models::TokensInfoEntity next = *success->payload.tokenInfo;
    const auto confirmed = co_await m_api.confirmSlide(success->payload.sticker, next);
    if (!confirmed)
        co_return Result{Outcome::Failed, toText(confirmed.error())};
    if (!std::holds_alternative<models::confirm_slide_auth_response::Success>(*confirmed))
        co_return Result{Outcome::Refused, u"confirm refused: %1"_s.arg(toText(*confirmed))};
    m_cubit.onMarketplaceSignedIn(next);
    co_return Result{Outcome::Refreshed, {}};
}

} // namespace kelvara::auth
