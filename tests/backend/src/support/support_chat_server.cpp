#include "support_chat_server.h"

#include "websocket_endpoint.h"

#include <QWebSocket>

#include <algorithm>

namespace kelvara::backend {
namespace {

QByteArray headerOf(const QByteArray &head, const QByteArray &name)
{
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == name)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

} // namespace

SupportChatServer::SupportChatServer(WebSocketEndpoint &endpoint)
    : QObject(&endpoint)
{
    endpoint.setUpgradeCheck([this](const QByteArray &head) {
        Upgrade upgrade{headerOf(head, "authorization"), headerOf(head, "zqx-validation-key")};
        upgrade.refused = m_refusing || upgrade.authorization.isEmpty();
        m_upgrades.append(upgrade);
        return !upgrade.refused;
    });
    endpoint.setConnectionHandler([this](QWebSocket *socket) {
        m_sockets.append(socket);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, socket](const QString &text) { onFrame(socket, text); });
        connect(socket, &QWebSocket::disconnected, this, &SupportChatServer::connectionsChanged);
        Q_EMIT connectionsChanged();
    });
}

std::vector<SupportChatServer::Json> SupportChatServer::framesOf(const std::string &type) const
{
    std::vector<Json> frames;
    std::ranges::copy_if(m_journal, std::back_inserter(frames),
                         [&](const Json &frame) { return frame.value("type", "") == type; });
    return frames;
}

int SupportChatServer::connections() const
{
    return int(std::ranges::count_if(m_sockets, [](const auto &socket) {
        return socket && socket->state() == QAbstractSocket::ConnectedState;
    }));
}

void SupportChatServer::seedHistory(int count)
{
    for (int i = 0; i < count; ++i) {
        const bool staff = i % 2 == 0;
        storedMessage({{"author", {{"id", staff ? kStaffId : kUserId}}},
                       {"id", "seed-" + std::to_string(i)},
                       {"type", "text"},
                       {"text", "message " + std::to_string(i)}});
    }
}

void SupportChatServer::setFlags(QMap<QString, bool> flags)
{
    m_flags = std::move(flags);
    Json features = Json::array();
    for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it)
        features.push_back({{"name", it.key().toStdString()}, {"meaning", it.value()}});
    push("onFeatureFlagsChangedNotification", {{"features", features}});
}

void SupportChatServer::sendStaffMessage(const QString &text)
{
    Json message = storedMessage({{"author", {{"id", kStaffId}, {"firstName", "Support"}}},
                                  {"type", "text"},
                                  {"text", text.toStdString()}});
    message.erase("id"); // the server's notifications carry only the remote id
    message["ticketId"] = "ticket-1";
    push("onNewMessageNotification", message);
}

void SupportChatServer::sendTicketStatus(const QString &status, const QString &ticketId)
{
    push("onTicketStatusChangedNotification",
         {{"ticketId", ticketId.toStdString()}, {"status", status.toStdString()}});
}

void SupportChatServer::requestLog()
{
    push("onLogSendNotification", Json::object());
}

void SupportChatServer::sendRaw(const QString &frame)
{
    for (const QPointer<QWebSocket> &socket : std::as_const(m_sockets))
        if (socket)
            socket->sendTextMessage(frame);
}

void SupportChatServer::closeConnections()
{
    for (const QPointer<QWebSocket> &socket : std::as_const(m_sockets))
        if (socket)
            socket->close();
}

void SupportChatServer::dropConnections()
{
    for (const QPointer<QWebSocket> &socket : std::as_const(m_sockets))
        if (socket)
            socket->abort();
}

void SupportChatServer::onFrame(QWebSocket *socket, const QString &text)
{
    Json frame = Json::parse(text.toStdString(), nullptr, false);
    if (!frame.is_object())
        frame = Json{{"raw", text.toStdString()}};
    m_journal.push_back(frame);
    const std::string type = frame.value("type", "");
    const Json payload = frame.value("payload", Json::object());
    if (type == "getMessagesListRequest") {
        answer(socket, {{"type", "getMessagesListResponse"},
                        {"payload", page(payload.value("skip", 0), payload.value("limit", 20))}});
    } else if (type == "sendMessageRequest") {
        answer(socket, {{"type", "sendMessageResponse"}, {"payload", storedMessage(payload)}});
    } else if (type == "getFeatureFlagsRequest") {
        Json features = Json::array();
        for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it)
            features.push_back({{"name", it.key().toStdString()}, {"meaning", it.value()}});
        answer(socket,
               {{"type", "getFeatureFlagsResponse"}, {"payload", {{"features", features}}}});
    } else if (type == "changeTicketStatusRequest") {
        answer(socket, {{"type", "changeTicketStatusResponse"},
                        {"payload", {{"status", payload.value("status", "open")}}}});
    }
    Q_EMIT frameReceived();
}

void SupportChatServer::answer(QWebSocket *socket, const Json &frame)
{
    socket->sendTextMessage(QString::fromStdString(frame.dump()));
}

void SupportChatServer::push(const std::string &type, const Json &payload)
{
    sendRaw(QString::fromStdString(Json{{"type", type}, {"payload", payload}}.dump()));
}

SupportChatServer::Json SupportChatServer::storedMessage(const Json &message)
{
    Json stored = message;
    stored["remoteId"] = "remote-" + std::to_string(m_nextRemoteId++);
    if (!stored.contains("id"))
        stored["id"] = stored["remoteId"];
    stored["createdAt"] = m_clock;
    m_clock += 1000;
    stored["status"] = "sent";
    m_messages.push_back(stored);
    return stored;
}

SupportChatServer::Json SupportChatServer::page(int skip, int limit) const
{
    Json list = Json::array();
    const int total = int(m_messages.size());
    for (int i = total - 1 - skip; i >= 0 && i > total - 1 - skip - limit; --i)
        list.push_back(m_messages[std::size_t(i)]);
    return {{"total", total}, {"list", list}};
}

} // namespace kelvara::backend
