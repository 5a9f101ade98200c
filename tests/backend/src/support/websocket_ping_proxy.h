#pragma once

#include <QObject>
#include <QTcpServer>

namespace kelvara::backend {

// A plain TCP relay in front of a WebSocket server on 127.0.0.1 that reads the frames going
// through: it counts the client's pings and, when told, swallows the server's pongs (a
// QWebSocketServer answers pings itself, so a silent peer has to be made here).
class WebSocketPingProxy final : public QObject {
    Q_OBJECT
public:
    explicit WebSocketPingProxy(quint16 targetPort, QObject *parent = nullptr);

    // 0 picks a free port. Returns the port, or 0 when it cannot listen.
    quint16 listen();
    [[nodiscard]] int pings() const { return m_pings; }
    [[nodiscard]] int pongs() const { return m_pongs; } // the server's, swallowed ones too
    [[nodiscard]] int pongsSwallowed() const { return m_swallowed; }
    void setSwallowingPongs(bool swallowing) { m_swallowing = swallowing; }

Q_SIGNALS:
    void pinged();

private:
    class Relay;
    friend class Relay;

    QTcpServer m_server;
    quint16 m_targetPort;
    int m_pings = 0;
    int m_pongs = 0;
    int m_swallowed = 0;
    bool m_swallowing = false;
};

} // namespace kelvara::backend
