#pragma once

#include "base/failures/failure.h"
#include "platform/realtime/realtime_settings.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>

namespace kelvara::realtime {

class RealtimeClient;
class RealtimeSubscription;

// A feature service's one connection: a client and the subscription of its one channel. An
// open that fails leaves nothing held, so a later one starts afresh; one overtaken by a close
// or a newer open touches nothing.
class ChannelConnection final : public QObject {
public:
    struct Handlers {
        std::function<void(const QByteArray &)> serverPublication{}; // the user's own channel
        std::function<void(const QByteArray &)> publication{};       // the subscribed channel
        // The subscribed channel's payloads as read, in place of `publication`.
        std::function<void(const nlohmann::ordered_json &)> publicationValue{};
        std::function<void()> resumed{}; // subscribed again after a loss
        std::function<void()> failed{};  // the open failed: what the service built for it goes
    };

    // `name` names the service in the log.
    ChannelConnection(QString name, QObject *parent);
    ~ChannelConnection() override;
    ChannelConnection(const ChannelConnection &) = delete;
    ChannelConnection &operator=(const ChannelConnection &) = delete;

    QCoro::Task<FailureOr<Unit>> open(ClientSettings client, QString channel,
                                      SubscriptionSettings subscription, Handlers handlers);
    // Removes the subscription, disconnects and deletes the client, every step whatever an
    // earlier one met.
    QCoro::Task<> close();

    [[nodiscard]] bool isOpen() const { return m_client != nullptr; }
    [[nodiscard]] RealtimeSubscription *subscription() const { return m_subscription; }

private:
    // After a failed open: the client goes without waiting.
    void drop();
    [[nodiscard]] bool overtaken(const QPointer<ChannelConnection> &alive,
                                 quint64 generation) const;

    QString m_name;
    RealtimeClient *m_client = nullptr;
    RealtimeSubscription *m_subscription = nullptr;
    quint64 m_generation = 0;
};

} // namespace kelvara::realtime
