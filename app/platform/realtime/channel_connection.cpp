/*
 * Connects a client and subscribes one channel, then tears both down again through close or drop.
 * While open waits, a close, another open or the object's destruction can happen; the first two
 * raise m_generation, which open compares with its own number after connecting and after
 * subscribing. A stale open returns a ConnectionFailure without calling handlers.failed or
 * touching the members.
 */
#include "platform/realtime/channel_connection.h"

#include "base/state/detach.h"
#include "platform/realtime/realtime_client.h"
#include "platform/realtime/realtime_subscription.h"

#include <QLoggingCategory>

#include <utility>

namespace kelvara::realtime {

namespace {

Q_LOGGING_CATEGORY(lcChannel, "kelvara.realtime.channel")

QCoro::Task<> closeClient(QPointer<RealtimeClient> client, RealtimeSubscription *subscription,
                          QObject *owner)
{
    if (client && subscription) {
        auto removing = client->removeSubscription(subscription);
        co_await removing;
    }
    // The client may be gone after the wait above, so the pointer is tested again, and once more
    // before the deletion.
    if (client) {
        // Cuts the client's signals to the owner before the wait, so its handlers stay quiet
        // during the disconnect. The QObject:: prefix is needed because RealtimeClient::disconnect
        // hides the base one.
        client->QObject::disconnect(owner);
        auto closing = client->disconnect();
        co_await closing;
    }
    if (client)
        client->deleteLater();
}

} // namespace

ChannelConnection::ChannelConnection(QString name, QObject *parent)
    : QObject(parent)
    , m_name(std::move(name))
{
}

ChannelConnection::~ChannelConnection() = default;

bool ChannelConnection::overtaken(const QPointer<ChannelConnection> &alive,
                                  quint64 generation) const
{
    return !alive || m_generation != generation;
}

QCoro::Task<FailureOr<Unit>> ChannelConnection::open(ClientSettings client, QString channel,
                                                     SubscriptionSettings subscription,
                                                     Handlers handlers)
{
    // For example, this open takes 1 and a close during the connect makes it 2; on resuming, 2
    // differs from 1 and the open gives up.
    const quint64 generation = ++m_generation;
    m_client = new RealtimeClient(std::move(client), this);
    QObject::connect(m_client, &RealtimeClient::serverPublication, this,
                     [serverPublication = handlers.serverPublication](
                         const QString &, const QByteArray &data) { serverPublication(data); });

    const QPointer<ChannelConnection> alive(this);
    const auto fail = [&](const Failure &failure) -> FailureOr<Unit> {
        if (handlers.failed)
            handlers.failed();
        return std::unexpected(failure);
    };
    auto connecting = m_client->connect();
    const auto connected = co_await connecting;
    if (overtaken(alive, generation))
        co_return std::unexpected(Failure(ConnectionFailure{}));
    if (!connected) {
        qCWarning(lcChannel).noquote() << u'[' + m_name + u"] connect failed";
        drop();
        co_return fail(connected.error());
    }

    auto made = m_client->newSubscription(channel, std::move(subscription));
    if (!made) {
        drop();
        co_return fail(made.error());
    }
    m_subscription = *made;
    // Handlers are attached before subscribe is called, so a publication that arrives along with
    // the subscription is not missed. With publicationValue set, publication is ignored.
    if (handlers.publicationValue)
        QObject::connect(m_subscription, &RealtimeSubscription::publicationValue, this,
                         handlers.publicationValue);
    else
        QObject::connect(m_subscription, &RealtimeSubscription::publication, this,
                         handlers.publication);
    QObject::connect(m_subscription, &RealtimeSubscription::subscribed, this,
                     [resumed = handlers.resumed](bool again) {
                         if (again && resumed)
                             resumed();
                     });
    auto subscribing = m_subscription->subscribe();
    const auto subscribed = co_await subscribing;
    if (overtaken(alive, generation))
        co_return std::unexpected(Failure(ConnectionFailure{}));
    if (!subscribed) {
        qCWarning(lcChannel).noquote() << u'[' + m_name + u"] subscribe failed";
        // The failure is copied and handlers.failed runs before the wait; afterwards only this
        // local is used, as the object may be gone by then.
        const FailureOr<Unit> failed = fail(subscribed.error());
        auto closing = close();
        co_await closing;
        co_return failed;
    }
    co_return Unit{};
}

QCoro::Task<> ChannelConnection::close()
{
    ++m_generation;
    // The members are emptied before the wait, so isOpen is false at once and a second close finds
    // nothing to do.
    auto closing =
        closeClient(std::exchange(m_client, nullptr), std::exchange(m_subscription, nullptr), this);
    co_await closing;
}

// Used where m_subscription has not been set yet; the disconnect runs detached, so open can report
// its failure without waiting.
void ChannelConnection::drop()
{
    ++m_generation;
    m_subscription = nullptr;
    RealtimeClient *client = std::exchange(m_client, nullptr);
    if (!client)
        return;
    client->QObject::disconnect(this);
    detach(client->disconnect(), m_name + u": connection reset");
    client->deleteLater();
}

} // namespace kelvara::realtime
