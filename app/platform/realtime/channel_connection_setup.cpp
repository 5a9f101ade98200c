#include "platform/realtime/channel_connection_setup.h"

#include "base/state/detach.h"
#include "platform/realtime/realtime_client.h"

namespace kelvara::realtime {

ClientSettings clientSettingsOf(const ConnectionOptions &options, QString token)
{
    ClientSettings settings;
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

QCoro::Task<> closeClient(QPointer<RealtimeClient> client, RealtimeSubscription *subscription,
                          QObject *owner)
{
    if (client && subscription) {
        auto removing = client->removeSubscription(subscription);
        co_await removing;
    }
    if (client) {
        client->QObject::disconnect(owner);
        auto closing = client->disconnect();
        co_await closing;
    }
    if (client)
        client->deleteLater();
}

void dropClient(RealtimeClient *client, QObject *owner, const QString &what)
{
    if (!client)
        return;
    client->QObject::disconnect(owner);
    detach(client->disconnect(), what);
    client->deleteLater();
}

} // namespace kelvara::realtime
