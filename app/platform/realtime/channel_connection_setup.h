#pragma once

#include "platform/realtime/realtime_settings.h"

#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace kelvara::realtime {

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

} // namespace kelvara::realtime
