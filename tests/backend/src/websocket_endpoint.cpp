#include "websocket_endpoint.h"

#include <QWebSocket>

namespace kelvara::backend {

WebSocketEndpoint::WebSocketEndpoint(const QString &name, std::optional<QSslConfiguration> tls)
    : m_server(name, tls ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode)
{
    if (tls)
        m_server.setSslConfiguration(*tls);
    connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
        while (QWebSocket *socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
            m_handler(socket);
        }
    });
}

quint16 WebSocketEndpoint::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port) ? m_server.serverPort() : 0;
}

void WebSocketEndpoint::echo(QWebSocket *socket)
{
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                     [socket](const QString &text) { socket->sendTextMessage(text); });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket,
                     [socket](const QByteArray &data) { socket->sendBinaryMessage(data); });
}

} // namespace kelvara::backend
