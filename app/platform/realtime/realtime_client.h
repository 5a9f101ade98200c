#pragma once

#include "base/failures/failure.h"
#include "platform/realtime/completion.h"
#include "platform/realtime/realtime_settings.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class QWebSocket;

namespace kelvara::realtime {

class RealtimeSubscription;

enum class ClientState { disconnected, connecting, connected };

// A client of the channel-based real-time protocol (JSON commands over one WebSocket). It
// connects with a token, keeps the connection with back-off and the server's pings, holds one
// subscription per channel and resubscribes them after every reconnect. Server-side
// subscriptions (the server's own, such as the user's channel) arrive as serverPublication.
class RealtimeClient final : public QObject {
    Q_OBJECT
public:
    explicit RealtimeClient(ClientSettings settings, QObject *parent = nullptr);
    ~RealtimeClient() override;

    // Until the first connect reply: success, or the failure that ended the first attempt
    // (reconnecting goes on after a temporary one; disconnect() stops it).
    QCoro::Task<FailureOr<Unit>> connect();
    // Ends the session and reconnecting; subscriptions stay, to be sent on the next connect.
    QCoro::Task<> disconnect();

    // One subscription per channel: a second one for the same channel is refused.
    FailureOr<RealtimeSubscription *> newSubscription(const QString &channel,
                                                      SubscriptionSettings settings);
    // Forgets the subscription (unsubscribing it first when it is subscribed).
    QCoro::Task<> removeSubscription(RealtimeSubscription *subscription);
    [[nodiscard]] RealtimeSubscription *subscription(const QString &channel) const;

    [[nodiscard]] ClientState state() const { return m_state; }
    [[nodiscard]] const ClientSettings &settings() const { return m_settings; }

    using ReplyHandler = std::function<void(const Reply &)>;
    // Sends one command (the body under `method`); the reply comes back matched by id.
    Completion<Reply> send(const char *method, nlohmann::ordered_json body);
    // The same with the reply handled as it is read, before the rest of its frame; a handler is
    // not called when the connection goes first.
    void send(const char *method, nlohmann::ordered_json body, ReplyHandler handler);

Q_SIGNALS:
    void connected();
    void disconnected();
    void stateChanged(kelvara::realtime::ClientState state);
    // A failure the caller did not ask for: a refused or lost session, an unreadable frame.
    void errorOccurred(const kelvara::Failure &failure, const QString &detail);
    // A publication of a server-side subscription; data is the JSON text of its payload.
    void serverPublication(const QString &channel, const QByteArray &data);

private:
    struct Pending {
        Completion<Reply> completion;
        ReplyHandler handler;
        std::unique_ptr<QTimer> timer;
    };
    void resolve(Pending pending, const Reply &reply);
    int enqueue(const char *method, nlohmann::ordered_json body, Pending pending);

    void setState(ClientState state);
    void startAttempt();
    void onSocketOpen();
    void onFrame(const QString &text);
    void onMessage(const nlohmann::ordered_json &message);
    void onPush(const nlohmann::ordered_json &push);
    void onConnectReply(const Reply &reply);
    void onConnectError(const Reply &reply);
    void onSocketClosed(int code, const QString &reason);
    // Leaves the transport; `reason` goes to the log. The close logic runs as for a loss.
    void dropTransport(const QString &reason, int code);
    void scheduleReconnect();
    void restartPingTimer();
    void failPending(const Failure &failure);
    void finishFirstConnect(FailureOr<Unit> result);
    void flush();
    QCoro::Task<> refreshToken();
    // Renews the session's token before the server's time-to-live runs out.
    QCoro::Task<> refreshBeforeExpiry();
    void armRefresh(const nlohmann::ordered_json &reply);
    void reportError(const Failure &failure, const QString &detail);

    ClientSettings m_settings;
    ClientState m_state = ClientState::disconnected;
    bool m_wanted = false; // the caller wants a session: losses reconnect
    QPointer<QWebSocket> m_socket;
    int m_nextId = 1;
    std::map<int, Pending> m_pending;
    QByteArray m_outgoing;
    QTimer m_flushTimer;
    QTimer m_reconnectTimer;
    QTimer m_pingTimer;
    QTimer m_refreshTimer;
    std::chrono::milliseconds m_pingInterval{0};
    bool m_answerPings = false;
    int m_attempt = 0;
    bool m_refreshedOnce = false;
    std::optional<Completion<FailureOr<Unit>>> m_firstConnect;
    std::map<QString, RealtimeSubscription *> m_subscriptions;
    std::set<QString> m_serverChannels;

    friend class RealtimeSubscription;
};

} // namespace kelvara::realtime
