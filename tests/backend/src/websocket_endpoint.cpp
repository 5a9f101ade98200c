/*
 * Accepts WebSocket connections and passes them to the handler, after an optional check of the
 * upgrade's headers. With TLS, or with no check set, the WebSocket server listens itself;
 * otherwise a plain TCP listener takes the connections and screen() hands on only the accepted
 * ones. Both ways end in the newConnection slot set up by the constructor.
 */
#include "websocket_endpoint.h"

#include <QTcpSocket>
#include <QWebSocket>

#include <memory>

using namespace Qt::StringLiterals;

namespace kelvara::backend {

WebSocketEndpoint::WebSocketEndpoint(const QString &name, std::optional<QSslConfiguration> tls)
    : m_server(name, tls ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode)
    , m_tls(tls.has_value())
{
    if (tls)
        m_server.setSslConfiguration(*tls);
    connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied.
        while (QWebSocket *socket = m_server.nextPendingConnection()) {
            // The endpoint owns the socket from here on; it goes when it disconnects or, at the
            // latest, with the endpoint.
            socket->setParent(this);
            connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
            QByteArray head;
            const QNetworkRequest request = socket->request();
            for (const QByteArray &name : request.rawHeaderList())
                head += name + ": " + request.rawHeader(name) + "\r\n";
            // Only for TLS, where the head cannot be read before the upgrade. Plain connections
            // have passed the check in screen() already. The head built here has the header lines
            // but no request line.
            if (m_check && m_tls && !m_check(head)) {
                socket->close(QWebSocketProtocol::CloseCodePolicyViolated, u"refused"_s);
                continue;
            }
            m_handler(socket);
        }
    });
}

quint16 WebSocketEndpoint::listen(quint16 port)
{
    // The listener is chosen here, which is why the check must be set earlier.
    if (!m_check || m_tls)
        return m_server.listen(QHostAddress::LocalHost, port) ? m_server.serverPort() : 0;
    connect(&m_front, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_front.nextPendingConnection())
            screen(socket);
    });
    return m_front.listen(QHostAddress::LocalHost, port) ? m_front.serverPort() : 0;
}

void WebSocketEndpoint::close()
{
    m_front.close();
    m_server.close();
}

// Reads the upgrade's head without taking it, then hands the socket on or refuses it.
void WebSocketEndpoint::screen(QTcpSocket *socket)
{
    // Shared because `look` is copied into the connection while the original is called directly
    // below; both must see that the decision was made.
    auto decided = std::make_shared<bool>(false);
    auto look = [this, socket, decided] {
        // Peeking leaves the bytes in the socket, so the WebSocket server can still read the whole
        // request.
        const QByteArray head = socket->peek(qint64{64} * 1024);
        if (*decided || !head.contains("\r\n\r\n"))
            return;
        *decided = true;
        // Stops further looks before the socket changes hands, as later frames also raise
        // readyRead.
        socket->disconnect(this);
        // The +2 keeps the line end of the last header and drops the blank line.
        if (m_check(head.left(head.indexOf("\r\n\r\n") + 2))) {
            m_server.handleConnection(socket);
            return;
        }
        socket->write(
            "HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        // Closes only once the pending answer has been written.
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    };
    connect(socket, &QTcpSocket::readyRead, this, look);
    // The head may have arrived before the connect above, and no new signal would announce it.
    look();
}

void WebSocketEndpoint::echo(QWebSocket *socket)
{
    // The socket is also the context, so the connection ends with it.
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                     [socket](const QString &text) { socket->sendTextMessage(text); });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket,
                     [socket](const QByteArray &data) { socket->sendBinaryMessage(data); });
}

} // namespace kelvara::backend
