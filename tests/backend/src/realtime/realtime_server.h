#pragma once

#include "grpc/backend_state.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QWebSocket;
class QTimer;

namespace kelvara::backend {

class WebSocketEndpoint;
class ChatChannels;
class PollChannels;

// The real-time server on the backend's WebSocket endpoint: the channel protocol's JSON
// commands (connect, subscribe, publish, unsubscribe, refresh), the server's pings, HS256
// tokens from the state's rules, a server-side channel "#<user>" for every connection, and
// the chat's requests on "chat:<id>" and the polls' on "poll:<room id>" (acted on, never relayed).
// Other channels relay what is published to their subscribers. Runs on the thread that made it; the
// switches are for tests.
class RealtimeServer final : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    RealtimeServer(WebSocketEndpoint &endpoint, std::shared_ptr<BackendState> state);
    ~RealtimeServer() override;

    // What a client sent, one entry per command, in arrival order.
    struct LoggedCommand {
        std::string user; // empty before its connect was accepted
        std::string method;
        Json body;
        int frame = 0; // commands of one frame share it
    };
    [[nodiscard]] const std::vector<LoggedCommand> &commandLog() const { return m_log; }
    [[nodiscard]] std::vector<LoggedCommand> commandsOf(const std::string &method) const;
    [[nodiscard]] int connectionCount() const;
    [[nodiscard]] int pingsAnswered() const { return m_pongs; }

    // Switches.
    void setPingInterval(std::chrono::seconds interval); // 0: no pings announced
    void setPinging(bool pinging);                       // false: announced, never sent
    // A publish answers this error code (0: none) after `delay`.
    void setPublishRefusal(int errorCode) { m_publishRefusal = errorCode; }
    void setPublishDelay(std::chrono::milliseconds delay) { m_publishDelay = delay; }
    // Every connection goes without a close frame, as when the network breaks.
    void dropConnections();
    // Every connection of the user is closed with this code and reason.
    void closeConnectionsOf(const std::string &user, int code, const QString &reason);
    // Ends the user's subscriptions to the channel with this code (below 2500: come back).
    void unsubscribe(const std::string &user, const std::string &channel, int code);
    // A raw text frame to every connection of the user.
    void sendRaw(const std::string &user, const QString &frame);
    // A publication of the server-side channel "#<user>" to every connection of the user.
    void publishToUser(const std::string &user, const Json &data);
    // A publication to every subscriber of the channel.
    void broadcast(const std::string &channel, const Json &data);
    ChatChannels &chats() { return *m_chats; }
    PollChannels &polls() { return *m_polls; }

Q_SIGNALS:
    void commandLogged();
    void connectionsChanged();

private:
    struct Session {
        QWebSocket *socket = nullptr;
        std::string user;
        bool connected = false;
        std::set<std::string> channels;
        QTimer *pingTimer = nullptr;
        QTimer *expiryTimer = nullptr;
    };

    void onConnection(QWebSocket *socket);
    void onFrame(Session &session, const QString &text);
    // The reply to one command, or nothing when it is sent later.
    std::optional<Json> handle(Session &session, int id, const std::string &method,
                               const Json &body);
    Json onConnect(Session &session, int id, const Json &body);
    Json onSubscribe(Session &session, int id, const Json &body);
    std::optional<Json> onPublish(Session &session, int id, const Json &body);
    Json onRefresh(Session &session, int id, const Json &body);
    void publishNow(Session &session, int id, const std::string &channel, const Json &data);
    void armExpiry(Session &session, long long expiresAt);
    void startPinging(Session &session);
    void send(QWebSocket *socket, const Json &message);
    Session *sessionOf(QWebSocket *socket);

    QPointer<WebSocketEndpoint> m_endpoint;
    std::shared_ptr<BackendState> m_state;
    std::unique_ptr<ChatChannels> m_chats;
    std::unique_ptr<PollChannels> m_polls;
    std::map<QWebSocket *, Session> m_sessions;
    std::vector<LoggedCommand> m_log;
    std::chrono::seconds m_pingInterval{25};
    bool m_pinging = true;
    int m_publishRefusal = 0;
    std::chrono::milliseconds m_publishDelay{0};
    int m_pongs = 0;
    int m_nextClient = 1;
    int m_frames = 0;
};

// An error reply of the protocol.
[[nodiscard]] nlohmann::ordered_json realtimeError(int id, int code, const std::string &message);

} // namespace kelvara::backend
