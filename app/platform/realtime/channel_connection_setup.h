#pragma once

#include "platform/realtime/realtime_settings.h"

#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace kelvara::realtime {

class RealtimeClient;
class RealtimeSubscription;

// Where a feature's real-time service connects and how it renews its connection token; the
// composition fills it from the server configuration and the feature's calls.
struct ConnectionOptions {
    std::function<QUrl()> address; // as configured
    std::optional<QSslConfiguration> tls;
    TokenGetter connectionToken; // a fresh connection token
    // The platform's pacing; tests shorten it.
    std::chrono::milliseconds timeout = std::chrono::seconds(10);
    std::chrono::milliseconds minDelay = std::chrono::milliseconds(500);
    std::chrono::milliseconds maxDelay = std::chrono::seconds(20);
    std::chrono::milliseconds maxServerPingDelay = std::chrono::seconds(10);
};

// The client of one service connection: the options' address, TLS and pacing, `token` as the
// connection token and an empty version.
[[nodiscard]] ClientSettings clientSettingsOf(const ConnectionOptions &options, QString token);

// The subscription of that connection's one channel, resubscribing at the options' pace.
[[nodiscard]] SubscriptionSettings subscriptionSettingsOf(const ConnectionOptions &options,
                                                          QString token, TokenGetter renew);

// Closes what a service let go of: removes the subscription, stops `client` telling `owner`
// anything, disconnects and deletes it. Every step runs, whatever an earlier one met.
QCoro::Task<> closeClient(QPointer<RealtimeClient> client, RealtimeSubscription *subscription,
                          QObject *owner);

// The same without waiting, for a connect that failed; `what` names it in the log.
void dropClient(RealtimeClient *client, QObject *owner, const QString &what);

} // namespace kelvara::realtime
