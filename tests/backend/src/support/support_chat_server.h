#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

class QWebSocket;

namespace kelvara::backend {

class WebSocketEndpoint;

// The support chat's server on the backend's support endpoint. An upgrade without an
// "authorization" header is refused. Every frame received goes to the journal; history is
// served by skip and limit, newest first; a sent message comes back with a remote id; flags,
// ticket status changes, staff messages and the log request are pushed by the test's scripts.
// Runs on the thread that made it.
class SupportChatServer final : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    struct Upgrade {
        QByteArray authorization;
        QByteArray validationKey;
        bool refused = false;
    };

    explicit SupportChatServer(WebSocketEndpoint &endpoint);

    // What the clients sent, parsed; a frame that is no JSON object is {"raw": text}.
    [[nodiscard]] const std::vector<Json> &journal() const { return m_journal; }
    [[nodiscard]] std::vector<Json> framesOf(const std::string &type) const;
    [[nodiscard]] const QList<Upgrade> &upgrades() const { return m_upgrades; }
    [[nodiscard]] int connections() const;

    // `count` messages, alternately the staff's and the user's, one second apart, oldest first.
    void seedHistory(int count);
    [[nodiscard]] int storedMessages() const { return int(m_messages.size()); }
    void setFlags(QMap<QString, bool> flags);

    // Pushed to every open connection.
    void sendStaffMessage(const QString &text);
    void sendTicketStatus(const QString &status, const QString &ticketId);
    void requestLog();
    void sendRaw(const QString &frame);

    // Switches.
    void closeConnections(); // a clean close
    void dropConnections();  // gone without a close frame
    void setRefusing(bool refusing) { m_refusing = refusing; }

    static constexpr const char *kStaffId = "staff-1";
    static constexpr const char *kUserId = "user-1";

Q_SIGNALS:
    void frameReceived();
    void connectionsChanged();

private:
    void onFrame(QWebSocket *socket, const QString &text);
    void answer(QWebSocket *socket, const Json &frame);
    void push(const std::string &type, const Json &payload);
    Json storedMessage(const Json &message);
    [[nodiscard]] Json page(int skip, int limit) const;

    std::vector<Json> m_journal;
    QList<Upgrade> m_upgrades;
    QList<QPointer<QWebSocket>> m_sockets;
    std::vector<Json> m_messages; // oldest first
    QMap<QString, bool> m_flags;
    bool m_refusing = false;
    qint64 m_nextRemoteId = 1;
    qint64 m_clock = 1'700'000'000'000; // createdAt of the next stored message
};

} // namespace kelvara::backend
