#pragma once

#include <QObject>
#include <QSslConfiguration>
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

    void setConnectionHandler(ConnectionHandler handler) { m_handler = std::move(handler); }
    // 0 picks a free port. Returns the port, or 0 when it cannot listen.
    quint16 listen(quint16 port);
    void close() { m_server.close(); }
    [[nodiscard]] QString errorString() const { return m_server.errorString(); }

    static void echo(QWebSocket *socket);

private:
    QWebSocketServer m_server;
    ConnectionHandler m_handler = &WebSocketEndpoint::echo;
};

} // namespace kelvara::backend
