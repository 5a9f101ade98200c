#include "websocket_ping_proxy.h"

#include <QPointer>
#include <QTcpSocket>

#include <functional>

namespace kelvara::backend {
namespace {

constexpr quint8 kPing = 0x9;
constexpr quint8 kPong = 0xA;

// The length of the first whole frame in `bytes`, 0 while it is still incomplete.
qsizetype wholeFrameLength(const QByteArray &bytes)
{
    if (bytes.size() < 2)
        return 0;
    const auto second = quint8(bytes[1]);
    qsizetype header = 2;
    quint64 payload = second & 0x7F;
    if (payload == 126) {
        if (bytes.size() < 4)
            return 0;
        payload = (quint64(quint8(bytes[2])) << 8) | quint8(bytes[3]);
        header = 4;
    } else if (payload == 127) {
        if (bytes.size() < 10)
            return 0;
        payload = 0;
        for (int i = 2; i < 10; ++i)
            payload = (payload << 8) | quint8(bytes[i]);
        header = 10;
    }
    if (second & 0x80)
        header += 4; // the client's mask
    const auto total = qsizetype(quint64(header) + payload);
    return bytes.size() >= total ? total : 0;
}

} // namespace

// One client's pair of sockets. Past the HTTP upgrade each direction is cut into frames;
// `keep` decides over each frame by its opcode.
class WebSocketPingProxy::Relay final : public QObject {
public:
    using Keep = std::function<bool(quint8 opcode)>;

    Relay(QTcpSocket *client, quint16 port, WebSocketPingProxy &proxy)
        : QObject(&proxy)
        , m_client(client)
        , m_server(new QTcpSocket(this))
    {
        client->setParent(this);
        wire(m_client, m_server, m_fromClient, [&proxy](quint8 opcode) {
            if (opcode == kPing) {
                ++proxy.m_pings;
                Q_EMIT proxy.pinged();
            }
            return true;
        });
        wire(m_server, m_client, m_fromServer, [&proxy](quint8 opcode) {
            if (opcode != kPong)
                return true;
            ++proxy.m_pongs;
            if (!proxy.m_swallowing)
                return true;
            ++proxy.m_swallowed;
            return false;
        });
        m_server->connectToHost(QHostAddress::LocalHost, port);
    }

private:
    struct Direction {
        QByteArray buffer;
        bool upgraded = false;
    };

    void wire(QTcpSocket *from, QTcpSocket *to, Direction &direction, const Keep &keep)
    {
        connect(from, &QTcpSocket::readyRead, this, [this, from, to, &direction, keep] {
            direction.buffer += from->readAll();
            pass(to, direction, keep);
        });
        connect(from, &QTcpSocket::disconnected, this, [this, to] {
            to->disconnectFromHost();
            deleteLater();
        });
        connect(to, &QTcpSocket::connected, this,
                [this, to, &direction, keep] { pass(to, direction, keep); });
    }

    void pass(QTcpSocket *to, Direction &direction, const Keep &keep)
    {
        if (to->state() != QAbstractSocket::ConnectedState)
            return;
        if (!direction.upgraded) {
            const qsizetype end = direction.buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            to->write(direction.buffer.left(end + 4));
            direction.buffer.remove(0, end + 4);
            direction.upgraded = true;
        }
        while (const qsizetype length = wholeFrameLength(direction.buffer)) {
            if (keep(quint8(direction.buffer[0]) & 0x0F))
                to->write(direction.buffer.left(length));
            direction.buffer.remove(0, length);
        }
    }

    QPointer<QTcpSocket> m_client;
    QTcpSocket *m_server;
    Direction m_fromClient;
    Direction m_fromServer;
};

WebSocketPingProxy::WebSocketPingProxy(quint16 targetPort, QObject *parent)
    : QObject(parent)
    , m_targetPort(targetPort)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *client = m_server.nextPendingConnection())
            new Relay(client, m_targetPort, *this);
    });
}

quint16 WebSocketPingProxy::listen()
{
    return m_server.listen(QHostAddress::LocalHost, 0) ? m_server.serverPort() : 0;
}

} // namespace kelvara::backend
