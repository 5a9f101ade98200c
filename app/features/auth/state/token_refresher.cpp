#include "features/auth/state/token_refresher.h"

#include "base/state/detach.h"
#include "base/state/failure_or_task.h"

#include <QCoroSignal>
#include <QObject>

#include <functional>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace kelvara::auth {

// The refresh that runs now; every caller waits for its result.
class RefreshInFlight final : public QObject {
    Q_OBJECT
public:
    std::optional<TokenRefresher::Result> result;

    void finish(TokenRefresher::Result outcome)
    {
        result = std::move(outcome);
        Q_EMIT finished();
    }

Q_SIGNALS:
    void finished();
};

TokenRefresher::TokenRefresher(MarketplaceAuthApi &api, AuthCubit &cubit, RetryEnvironment retry)
    : m_api(api)
    , m_cubit(cubit)
    , m_retry(std::move(retry))
{
}

TokenRefresher::~TokenRefresher()
{
    *m_alive = false;
}

QCoro::Task<TokenRefresher::Result> TokenRefresher::refreshTokens()
{
    const auto tokens = models::asSignedInWithZq(m_cubit.state());
    if (!tokens)
        co_return Result{Outcome::NothingToRefresh, u"no marketplace session"_s};
    auto flight = m_inFlight;
    if (!flight) {
        flight = m_inFlight = std::make_shared<RefreshInFlight>();
        detach(run(flight, *tokens), u"TokenRefresher: refreshing the marketplace tokens"_s);
    }
    // Only the shared flight is touched from here on: the refresher may be gone.
    if (!flight->result)
        co_await qCoro(flight.get(), &RefreshInFlight::finished);
    co_return *flight->result;
}

QCoro::Task<> TokenRefresher::run(std::shared_ptr<RefreshInFlight> flight,
                                  models::TokensInfoEntity tokens)
{
    const auto alive = m_alive;
    const Result closed{Outcome::Failed, u"closed"_s};
    Result last = closed;
    // A refusal is the one outcome worth another attempt.
    std::function<QCoro::Task<FailureOr<Unit>>()> attempt =
        [this, alive, tokens, &last, closed]() -> QCoro::Task<FailureOr<Unit>> {
        if (!*alive) {
            last = closed;
            co_return failureOf(CancelledFailure{});
        }
        auto exchanging = exchange(tokens);
        last = co_await exchanging;
        if (!*alive) {
            last = closed;
            co_return failureOf(CancelledFailure{});
        }
        if (last.outcome == Outcome::Refused)
            co_return failureOf(MarketplaceSignInNeededFailure{});
        if (last.outcome != Outcome::Refreshed)
            co_return failureOf(UnknownFailure{});
        co_return Unit{};
    };
    const auto refused = [](const Failure &failure) {
        return failure.is<MarketplaceSignInNeededFailure>();
    };
    auto retrying = retryWithBackoff<Unit>(attempt, refused, defaultRetryPolicy, m_retry);
    co_await retrying;
    if (*alive && last.outcome == Outcome::Refused) {
        auto signingOut = m_cubit.signOut(false);
        co_await signingOut;
    }
    if (*alive && m_inFlight == flight)
        m_inFlight.reset();
    flight->finish(last);
}

QCoro::Task<TokenRefresher::Result> TokenRefresher::exchange(models::TokensInfoEntity tokens)
{
    const auto alive = m_alive;
    auto sliding = m_api.slide(tokens);
    const auto slid = co_await sliding;
    if (!*alive)
        co_return Result{Outcome::Failed, u"closed"_s};
    if (!slid)
        co_return Result{Outcome::Failed, toText(slid.error())};
    const auto *success = std::get_if<models::slide_auth_response::Success>(&*slid);
    if (!success || !success->payload.tokenInfo)
        co_return Result{Outcome::Refused, u"slide refused: %1"_s.arg(toText(*slid))};
    const models::TokensInfoEntity next = *success->payload.tokenInfo;
    auto confirming = m_api.confirmSlide(success->payload.sticker, next);
    const auto confirmed = co_await confirming;
    if (!*alive)
        co_return Result{Outcome::Failed, u"closed"_s};
    if (!confirmed)
        co_return Result{Outcome::Failed, toText(confirmed.error())};
    if (!std::holds_alternative<models::confirm_slide_auth_response::Success>(*confirmed))
        co_return Result{Outcome::Refused, u"confirm refused: %1"_s.arg(toText(*confirmed))};
    m_cubit.onMarketplaceSignedIn(next);
    co_return Result{Outcome::Refreshed, {}};
}

} // namespace kelvara::auth

#include "token_refresher.moc"
