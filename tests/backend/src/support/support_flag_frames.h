#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class QWebSocket;

namespace kelvara::backend {

class WebSocketEndpoint;

// The support socket's feature flags: every new connection is sent the current flags
// (getFeatureFlagsResponse), and each change is pushed to every open connection
// (onFeatureFlagsChangedNotification). Other frames are not answered.
class SupportFlagFrames final : public QObject {
public:
    explicit SupportFlagFrames(WebSocketEndpoint &endpoint);

    // Replaces the flags and tells every connection.
    void setFlags(QMap<QString, bool> flags);
    [[nodiscard]] int connections() const;

private:
    void send(QWebSocket *socket, const char *kind) const;

    QMap<QString, bool> m_flags;
    QList<QPointer<QWebSocket>> m_sockets;
};

} // namespace kelvara::backend
