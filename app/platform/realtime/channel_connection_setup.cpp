/*
 * Copies one set of connection options into the settings of a client and of its channel
 * subscription, so both retry between the same minDelay and maxDelay.
 */
#include "platform/realtime/channel_connection_setup.h"

namespace kelvara::realtime {

ClientSettings clientSettingsOf(const ConnectionOptions &options, QString token)
{
    ClientSettings settings;
    // Calling an empty std::function throws, so without an address getter the URL stays empty and
    // RealtimeClient::connect() refuses it as not valid.
    settings.address = options.address ? options.address() : QUrl();
    settings.token = std::move(token);
    settings.getToken = options.connectionToken;
    settings.timeout = options.timeout;
    settings.minReconnectDelay = options.minDelay;
    settings.maxReconnectDelay = options.maxDelay;
    settings.maxServerPingDelay = options.maxServerPingDelay;
    settings.version = QString();
    settings.tls = options.tls;
    return settings;
}

SubscriptionSettings subscriptionSettingsOf(const ConnectionOptions &options, QString token,
                                            TokenGetter renew)
{
    SubscriptionSettings settings;
    settings.token = std::move(token);
    settings.getToken = std::move(renew);
    settings.minResubscribeDelay = options.minDelay;
    settings.maxResubscribeDelay = options.maxDelay;
    return settings;
}

} // namespace kelvara::realtime
