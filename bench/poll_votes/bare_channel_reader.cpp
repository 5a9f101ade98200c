/*
 * Takes a WebSocket through a two-step handshake, then counts what is pushed to it. The connect
 * command goes out once the socket is up, its reply triggers the subscribe command, and the reply
 * to that sets the flag open() waits for.
 */
#include "bare_channel_reader.h"

#include <QTest>
#include <QWebSocket>

#include <nlohmann/json.hpp>

namespace kelvara::bench {

using Json = nlohmann::ordered_json;

namespace {

// Nonzero, since onFrame() reads a missing id as 0.
constexpr int kConnectId = 1;
constexpr int kSubscribeId = 2;

} // namespace

BareChannelReader::BareChannelReader(QUrl address, std::string connectionToken, std::string channel,
                                     std::string channelToken)
    : m_address(std::move(address))
    , m_connectionToken(std::move(connectionToken))
    , m_channel(std::move(channel))
    , m_channelToken(std::move(channelToken))
    , m_socket(new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this))
{
    QObject::connect(m_socket, &QWebSocket::textMessageReceived, this, &BareChannelReader::onFrame);
}

BareChannelReader::~BareChannelReader()
{
    // Drops the connection while the members onFrame() uses still exist.
    m_socket->abort();
}

bool BareChannelReader::open()
{
    QObject::connect(m_socket, &QWebSocket::connected, this, [this] {
        // One command a frame: the replies of one frame would come back in one.
        const Json connect = {{"id", kConnectId}, {"connect", {{"token", m_connectionToken}}}};
        m_socket->sendTextMessage(QString::fromStdString(connect.dump()));
    });
    m_socket->open(m_address);
    // The wait runs the event loop, which is what lets the replies reach onFrame() on this thread.
    return QTest::qWaitFor([this] { return m_subscribed; }, 10'000);
}

void BareChannelReader::onFrame(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // With exceptions off, malformed text yields a discarded value instead of throwing into Qt's
    // event dispatch.
    const Json message = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (message.is_discarded() || !message.is_object())
        return;
    if (message.contains("push")) {
        // Counted first, so a callback reading publications() sees this one included.
        ++m_publications;
        if (onPublication)
            onPublication();
        return;
    }
    const int id = message.value("id", 0);
    // A reply lacking the "connect" key sends nothing, and open() times out.
    if (id == kConnectId && message.contains("connect")) {
        const Json subscribe = {{"id", kSubscribeId},
                                {"subscribe", {{"channel", m_channel}, {"token", m_channelToken}}}};
        m_socket->sendTextMessage(QString::fromStdString(subscribe.dump()));
    } else if (id == kSubscribeId && message.contains("subscribe")) {
        m_subscribed = true;
    }
}

} // namespace kelvara::bench
