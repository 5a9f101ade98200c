#include "support_flag_frames.h"

#include "websocket_endpoint.h"

#include <QWebSocket>

#include <algorithm>

#include <nlohmann/json.hpp>

namespace kelvara::backend {

SupportFlagFrames::SupportFlagFrames(WebSocketEndpoint &endpoint)
    : QObject(&endpoint)
{
    endpoint.setConnectionHandler([this](QWebSocket *socket) {
        m_sockets.append(socket);
        send(socket, "getFeatureFlagsResponse");
    });
}

void SupportFlagFrames::setFlags(QMap<QString, bool> flags)
{
    m_flags = std::move(flags);
    for (const QPointer<QWebSocket> &socket : std::as_const(m_sockets))
        if (socket)
            send(socket, "onFeatureFlagsChangedNotification");
}

int SupportFlagFrames::connections() const
{
    return int(std::ranges::count_if(m_sockets, [](const auto &socket) {
        return socket && socket->state() == QAbstractSocket::ConnectedState;
    }));
}

void SupportFlagFrames::send(QWebSocket *socket, const char *kind) const
{
    nlohmann::json features = nlohmann::json::array();
    for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it)
        features.push_back({{"name", it.key().toStdString()}, {"meaning", it.value()}});
    const nlohmann::json frame{{"type", kind}, {"payload", {{"features", features}}}};
    socket->sendTextMessage(QString::fromStdString(frame.dump()));
}

} // namespace kelvara::backend
