#pragma once

#include "base/failures/failure.h"
#include "platform/realtime/completion.h"
#include "platform/realtime/realtime_settings.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <optional>

namespace kelvara::realtime {

class RealtimeClient;

enum class SubscriptionState { unsubscribed, subscribing, subscribed };

// One channel of a RealtimeClient. While it is wanted it is sent on every (re)connect; a
// temporary refusal is retried with back-off, a lasting one ends it with errorOccurred.
class RealtimeSubscription final : public QObject {
    Q_OBJECT
public:
    ~RealtimeSubscription() override;

    [[nodiscard]] const QString &channel() const { return m_channel; }
    [[nodiscard]] SubscriptionState state() const { return m_state; }

    // Until the first reply of the server (the command goes out once connected).
    QCoro::Task<FailureOr<Unit>> subscribe();
    // Waits up to the client's time-out for the subscription and the connection, then sends.
    QCoro::Task<FailureOr<Unit>> publish(QByteArray data);
    QCoro::Task<> unsubscribe();

Q_SIGNALS:
    // Each time the server confirms; `again` after a reconnect or a retry (what arrived in
    // between is lost: readers re-read what they show).
    void subscribed(bool again);
    void unsubscribed();
    void stateChanged(kelvara::realtime::SubscriptionState state);
    void errorOccurred(const kelvara::Failure &failure, const QString &detail);
    // data is the JSON text of the publication's payload.
    void publication(const QByteArray &data);
    // The same payload as read, for receivers that would only parse the text again.
    void publicationValue(const nlohmann::ordered_json &data);

private:
    friend class RealtimeClient;
    RealtimeSubscription(RealtimeClient *client, QString channel, SubscriptionSettings settings);

    void setState(SubscriptionState state);
    // Called by the client once connected.
    void sendSubscribe();
    void onReply(const Reply &reply);
    // sessionEnded: the client stopped for good, so a waiting subscribe() fails with it.
    void onConnectionLost(const std::optional<Failure> &sessionEnded);
    // The server ended the subscription: codes below 2500 ask for a resubscribe.
    void onServerUnsubscribe(int code);
    void finishFirstSubscribe(FailureOr<Unit> result);
    QCoro::Task<> refreshToken();
    // A publication to its receivers; the text is written only when someone takes it.
    void deliver(const nlohmann::ordered_json &data);

    RealtimeClient *m_client;
    QString m_channel;
    SubscriptionSettings m_settings;
    SubscriptionState m_state = SubscriptionState::unsubscribed;
    bool m_everSubscribed = false;
    bool m_refreshedOnce = false;
    int m_attempt = 0;
    quint64 m_generation = 0; // replies to an older subscribe command are dropped
    QTimer m_retryTimer;
    std::optional<Completion<FailureOr<Unit>>> m_firstSubscribe;
};

} // namespace kelvara::realtime
