#pragma once

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QWebSocketServer>

#include <functional>
#include <optional>

class QWebSocket;

namespace kelvara::backend {

// One WebSocket server on 127.0.0.1. Each new connection goes to the handler,
// which by default echoes every frame back.
class WebSocketEndpoint final : public QObject {
    Q_OBJECT
public:
    using ConnectionHandler = std::function<void(QWebSocket *)>;

    WebSocketEndpoint(const QString &name, std::optional<QSslConfiguration> tls);

    // Whether an upgrade request, its head as received, is let through.
    using UpgradeCheck = std::function<bool(const QByteArray &head)>;

    void setConnectionHandler(ConnectionHandler handler) { m_handler = std::move(handler); }
    // Before listen(). Without TLS a refused upgrade is answered 401 and never becomes a
    // WebSocket; with TLS it is closed right after the upgrade (policy violation).
    void setUpgradeCheck(UpgradeCheck check) { m_check = std::move(check); }
    // 0 picks a free port. Returns the port, or 0 when it cannot listen.
    quint16 listen(quint16 port);
    void close();
    [[nodiscard]] QString errorString() const { return m_server.errorString(); }

    static void echo(QWebSocket *socket);

private:
    void screen(QTcpSocket *socket);

    QWebSocketServer m_server;
    QTcpServer m_front; // the listener while plain upgrades are checked
    UpgradeCheck m_check;
    bool m_tls = false;
    ConnectionHandler m_handler = &WebSocketEndpoint::echo;
};

} // namespace kelvara::backend
