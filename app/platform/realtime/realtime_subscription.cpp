/*
 * Keeps one channel subscribed across reconnects, refusals and expired tokens, and publishes to
 * it. sendSubscribe() issues the command and onReply() decides what follows: subscribed, a token
 * refresh, a delayed retry or the end. The client drives it from outside through sendSubscribe(),
 * onConnectionLost(), onServerUnsubscribe() and deliver(). A generation counter, raised whenever
 * an outstanding command loses its meaning, keeps late replies from changing the state. Callers of
 * subscribe() wait on one shared completion, which finishFirstSubscribe() resolves.
 */
#include "platform/realtime/realtime_subscription.h"

#include "base/state/detach.h"
#include "platform/realtime/realtime_client.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace kelvara::realtime {

Q_DECLARE_LOGGING_CATEGORY(lcRealtime)

using Json = nlohmann::ordered_json;

RealtimeSubscription::RealtimeSubscription(RealtimeClient *client, QString channel,
                                           SubscriptionSettings settings)
    : QObject(client)
    , m_client(client)
    , m_channel(std::move(channel))
    , m_settings(std::move(settings))
{
    m_retryTimer.setSingleShot(true);
    // The state may have changed while the timer ran. When the client is not connected nothing is
    // sent here, as the next connect sends the command anyway.
    QObject::connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        if (m_state == SubscriptionState::subscribing &&
            m_client->state() == ClientState::connected)
            sendSubscribe();
    });
}

RealtimeSubscription::~RealtimeSubscription()
{
    // A subscribe() still waiting ends instead of staying suspended for good.
    finishFirstSubscribe(std::unexpected(Failure(CancelledFailure{})));
}

void RealtimeSubscription::setState(SubscriptionState state)
{
    // A repeated state emits nothing, and the new state is stored before the signal, so receivers
    // that call state() read the new value. publish() waits on this signal.
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

// Calls made while a subscription is under way join the same wait; only a call that finds the
// state unsubscribed starts a new round with fresh retry counters.
QCoro::Task<FailureOr<Unit>> RealtimeSubscription::subscribe()
{
    if (m_state == SubscriptionState::subscribed)
        co_return Unit{};
    // Must exist before sendSubscribe() below, so that the reply finds something to resolve.
    if (!m_firstSubscribe)
        m_firstSubscribe.emplace();
    // A copy of its own, because finishFirstSubscribe() empties the member before resolving it,
    // and the destructor may do so while this coroutine is suspended.
    const auto waiting = *m_firstSubscribe;
    if (m_state == SubscriptionState::unsubscribed) {
        m_attempt = 0;
        m_refreshedOnce = false;
        setState(SubscriptionState::subscribing);
        if (m_client->state() == ClientState::connected)
            sendSubscribe();
    }
    co_return co_await waiting;
}

void RealtimeSubscription::sendSubscribe()
{
    // A retry still pending would send the command a second time.
    m_retryTimer.stop();
    Json body = Json::object();
    body["channel"] = m_channel.toStdString();
    if (!m_settings.token.isEmpty())
        body["token"] = m_settings.token.toStdString();
    if (m_settings.positioned)
        body["positioned"] = true;
    if (m_settings.recoverable)
        body["recoverable"] = true;
    if (m_settings.joinLeave)
        body["join_leave"] = true;
    // Example: a command goes out as generation 3 and the connection drops, making it 4; a late
    // reply to 3 is ignored, and the next connect sends generation 5.
    const quint64 generation = ++m_generation;
    // Handled as read, so that a publication behind the reply in the same frame is kept.
    m_client->send("subscribe", std::move(body),
                   [alive = QPointer<RealtimeSubscription>(this), generation](const Reply &reply) {
                       // The client may hold this callback longer than the subscription lives, so
                       // the pointer is tested before the generation is read.
                       if (alive && alive->m_generation == generation)
                           alive->onReply(reply);
                   });
}

// The order of the tests matters: success, lost connection, expired token, temporary refusal, and
// whatever remains ends the subscription. refreshToken() also calls this, to report that no token
// could be had.
void RealtimeSubscription::onReply(const Reply &reply)
{
    if (m_state != SubscriptionState::subscribing)
        return;
    if (!reply.failure) {
        // Read before the flag is set, so the first confirmation emits false and later ones true.
        const bool again = m_everSubscribed;
        m_everSubscribed = true;
        m_attempt = 0;
        m_refreshedOnce = false;
        setState(SubscriptionState::subscribed);
        finishFirstSubscribe(Unit{});
        Q_EMIT subscribed(again);
        return;
    }
    const QString detail = QStringLiteral("%1 refused %2").arg(m_channel).arg(reply.errorCode);
    qCWarning(lcRealtime).noquote() << "subscription" << detail;
    if (reply.failure->is<ConnectionFailure>())
        return; // the connection went: it is sent again on the next connect
    // One refresh is allowed until the next success. A second 109 in a row falls through, is not a
    // temporary code, and ends the subscription instead of asking for tokens in a loop.
    if (reply.errorCode == error_code::tokenExpired && m_settings.getToken && !m_refreshedOnce) {
        m_refreshedOnce = true;
        detach(refreshToken(), QStringLiteral("realtime subscription token refresh"));
        return;
    }
    // A time-out is recognised by its failure type, not by a server code. With the default delays
    // the first retry comes after 250 to 500 ms and the second after 500 to 1000 ms.
    if (reply.failure->is<DeadlineExceededFailure>() || isTemporaryErrorCode(reply.errorCode)) {
        m_retryTimer.start(backoffDelay(m_attempt++, m_settings.minResubscribeDelay,
                                        m_settings.maxResubscribeDelay));
        return;
    }
    // The state changes first, so receivers of the signals and the resumed subscribe() caller
    // already see it as unsubscribed.
    setState(SubscriptionState::unsubscribed);
    Q_EMIT errorOccurred(*reply.failure, detail);
    finishFirstSubscribe(std::unexpected(*reply.failure));
    Q_EMIT unsubscribed();
}

QCoro::Task<> RealtimeSubscription::refreshToken()
{
    // The subscription may be destroyed or unsubscribed while the token is fetched; members are
    // reached through this pointer after the wait.
    const QPointer<RealtimeSubscription> alive(this);
    auto getting = m_settings.getToken();
    const auto token = co_await getting;
    if (!alive || alive->m_state != SubscriptionState::subscribing)
        co_return;
    if (!token) {
        // The code given is unauthorized rather than tokenExpired, so this cannot set off another
        // refresh.
        alive->onReply({Json::object(), token.error(), error_code::unauthorized});
        co_return;
    }
    // Stored even when disconnected, so the command sent on the next connect carries the new
    // token.
    alive->m_settings.token = *token;
    if (alive->m_client->state() == ClientState::connected)
        alive->sendSubscribe();
}

void RealtimeSubscription::onConnectionLost(const std::optional<Failure> &sessionEnded)
{
    // Replies to commands sent over the lost connection no longer count, and the retry is left to
    // the next connect.
    ++m_generation;
    m_retryTimer.stop();
    if (m_state == SubscriptionState::subscribed)
        setState(SubscriptionState::subscribing);
    // After a mere interruption the waiting subscribe() calls stay suspended, since a later
    // connect can still satisfy them.
    if (sessionEnded)
        finishFirstSubscribe(std::unexpected(*sessionEnded));
}

void RealtimeSubscription::onServerUnsubscribe(int code)
{
    if (m_state == SubscriptionState::unsubscribed)
        return;
    ++m_generation;
    // Example: 2500 ends the subscription and reports an error, while 2499 goes back to
    // subscribing and sends the command again after the back-off delay.
    if (code >= 2500) {
        setState(SubscriptionState::unsubscribed);
        Q_EMIT errorOccurred(ServerErrorFailure{},
                             QStringLiteral("%1 ended by the server: %2").arg(m_channel).arg(code));
        finishFirstSubscribe(std::unexpected(Failure(ServerErrorFailure{})));
        Q_EMIT unsubscribed();
        return;
    }
    setState(SubscriptionState::subscribing);
    m_retryTimer.start(
        backoffDelay(m_attempt++, m_settings.minResubscribeDelay, m_settings.maxResubscribeDelay));
}

QCoro::Task<FailureOr<Unit>> RealtimeSubscription::publish(QByteArray data)
{
    // Parsing with exceptions off yields a discarded value for malformed or empty input, which is
    // refused before any waiting.
    const Json parsed = Json::parse(data.begin(), data.end(), nullptr, false);
    if (parsed.is_discarded())
        co_return std::unexpected(Failure(InvalidArgumentFailure{}));
    const QPointer<RealtimeSubscription> alive(this);
    // One fixed deadline for the whole wait: with 10 s allowed, a state change after 4 s leaves at
    // most 6 s for the next round.
    const auto deadline = std::chrono::steady_clock::now() + m_client->settings().timeout;
    while (alive && alive->m_state != SubscriptionState::subscribed) {
        if (alive->m_state == SubscriptionState::unsubscribed)
            co_return std::unexpected(Failure(ConnectionFailure{}));
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            co_return std::unexpected(Failure(DeadlineExceededFailure{}));
        // The result of the wait is not looked at; the loop condition and the time left tell a
        // change, a time-out and a destroyed object apart.
        auto changed = qCoro(alive.data(), &RealtimeSubscription::stateChanged, left);
        co_await changed;
    }
    if (!alive)
        co_return std::unexpected(Failure(CancelledFailure{}));
    Json body = Json::object();
    body["channel"] = m_channel.toStdString();
    body["data"] = parsed;
    const auto sending = m_client->send("publish", std::move(body));
    const auto reply = co_await sending;
    if (reply.failure)
        co_return std::unexpected(*reply.failure);
    co_return Unit{};
}

QCoro::Task<> RealtimeSubscription::unsubscribe()
{
    if (m_state == SubscriptionState::unsubscribed)
        co_return;
    // Noted before setState() overwrites it, because it decides below whether the server is told.
    const bool wasSubscribed = m_state == SubscriptionState::subscribed;
    ++m_generation;
    m_retryTimer.stop();
    // The local side ends before the server is asked, so callers see the result even without a
    // connection.
    setState(SubscriptionState::unsubscribed);
    finishFirstSubscribe(std::unexpected(Failure(CancelledFailure{})));
    Q_EMIT unsubscribed();
    if (wasSubscribed && m_client->state() == ClientState::connected) {
        Json body = Json::object();
        body["channel"] = m_channel.toStdString();
        const auto sending = m_client->send("unsubscribe", std::move(body));
        co_await sending;
    }
}

// Receivers of the parsed value are served before those of the text.
void RealtimeSubscription::deliver(const Json &data)
{
    Q_EMIT publicationValue(data);
    if (isSignalConnected(QMetaMethod::fromSignal(&RealtimeSubscription::publication)))
        Q_EMIT publication(QByteArray::fromStdString(data.dump()));
}

void RealtimeSubscription::finishFirstSubscribe(FailureOr<Unit> result)
{
    // Emptied before resolving: a resumed caller may call subscribe() again and gets a new
    // completion, and a second finish does nothing.
    if (auto waiting = std::exchange(m_firstSubscribe, std::nullopt))
        waiting->resolve(std::move(result));
}

} // namespace kelvara::realtime
