#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <string>

class QWebSocket;

// The baseline's side of the poll benchmark: a bare WebSocket on the calling thread, subscribed
// to one channel of the local real-time server with the protocol's two commands, that parses
// every frame it receives with nlohmann-json and nothing more.
namespace kelvara::bench {

class BareChannelReader final : public QObject {
public:
    BareChannelReader(QUrl address, std::string connectionToken, std::string channel,
                      std::string channelToken);
    ~BareChannelReader() override;
    BareChannelReader(const BareChannelReader &) = delete;
    BareChannelReader &operator=(const BareChannelReader &) = delete;

    // Connects and subscribes; false when the server did not accept both in time.
    bool open();
    // Publications parsed since the start.
    [[nodiscard]] long long publications() const { return m_publications; }
    // Called after each publication is parsed.
    std::function<void()> onPublication;

private:
    void onFrame(const QString &text);

    QUrl m_address;
    std::string m_connectionToken;
    std::string m_channel;
    std::string m_channelToken;
    QWebSocket *m_socket;
    bool m_subscribed = false;
    long long m_publications = 0;
};

} // namespace kelvara::bench
