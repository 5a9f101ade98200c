/*
 * Opens, watches and closes one WebSocket at a time and hands its text frames out as a stream.
 * connect() first closes a held socket, then opens a new one and wires its signals; onFrame feeds
 * the stream and onPingTick checks that the peer still answers. m_socket marks the current socket:
 * a coroutine or signal handler that finds another value there knows its own socket was let go.
 * Each way of ending runs release() before the socket is closed or aborted, so the stream is ended
 * once.
 */
#include "features/support/data/support_socket_client.h"

#include "base/time/delay_timer.h"
#include "platform/realtime/socket_opening.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkRequest>
#include <QWebSocket>

#include <qcoro/qcorosignal.h>

using namespace Qt::StringLiterals;

namespace kelvara::support {
namespace {

Q_LOGGING_CATEGORY(lcSupportSocket, "kelvara.support.socket")

// Qt's own cap closes the connection; ours only drops the frame, so Qt's sits well above it.
constexpr qsizetype kTransportCapFactor = 8;

// Compares the URL as written and resolves no names: apart from localhost, a ws host must be a
// literal loopback address, since QHostAddress made from a name is null and not loopback.
bool mayCarryCredentials(const QUrl &url)
{
    if (url.scheme().compare(u"wss"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (url.scheme().compare(u"ws"_s, Qt::CaseInsensitive) != 0)
        return false;
    const QString host = url.host();
    return host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0 ||
           QHostAddress(host).isLoopback();
}

QCoro::Task<> closeAndWait(QPointer<QWebSocket> socket)
{
    if (!socket || socket->state() == QAbstractSocket::UnconnectedState)
        co_return;
    // Before the upgrade there is no closing handshake to wait for.
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        co_return;
    }
    // close() can emit signals whose handlers run at once, hence the second look at the QPointer.
    // The wait is capped at two seconds, so a silent peer cannot hold up the caller.
    socket->close();
    if (socket && socket->state() != QAbstractSocket::UnconnectedState)
        co_await qCoro(socket.data(), &QWebSocket::disconnected, std::chrono::seconds(2));
}

} // namespace

SupportChatSocketClient::SupportChatSocketClient(SupportSocketSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_pingTimer(std::make_unique<DelayTimer>())
{
    m_pingTimer->setInterval(m_settings.pingInterval);
    QObject::connect(m_pingTimer.get(), &DelayTimer::timeout, this, [this] { onPingTick(); });
}

SupportChatSocketClient::~SupportChatSocketClient()
{
    // Let go of first: an open still waiting then ends as cancelled, touching nothing here.
    const QPointer<QWebSocket> socket = m_socket;
    release();
    if (socket)
        socket->abort();
}

bool SupportChatSocketClient::isConnected() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

QCoro::Task<FailureOr<SupportConnection>>
SupportChatSocketClient::connect(QUrl url, protocol::SessionHeaders headers)
{
    QPointer<SupportChatSocketClient> self(this);
    // The old socket may take a while to close and this object may be destroyed meanwhile, so self
    // is tested before any member is used again.
    co_await disconnect();
    if (!self)
        co_return failureOf(CreateConnectionFailure{});
    if (!mayCarryCredentials(url)) {
        qCWarning(lcSupportSocket).noquote()
            << "Refused to open" << url.toString() << ": not wss, nor ws to this machine";
        co_return failureOf(UnsupportedAddressFailure{});
    }
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    // With the default of 1 MiB Qt's cap is 8 MiB: a 2 MiB frame is dropped by onFrame and the
    // connection lives on, a 9 MiB one ends it.
    const auto transportCap = quint64(m_settings.maxFrameBytes * kTransportCapFactor);
    socket->setMaxAllowedIncomingMessageSize(transportCap);
    socket->setMaxAllowedIncomingFrameSize(transportCap);
    if (m_settings.tls)
        socket->setSslConfiguration(*m_settings.tls);
    QNetworkRequest request(url);
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    realtime::SocketOpening opening(socket, m_settings.openTimeout);
    socket->open(request);
    const bool opened = co_await opening;
    // Let go of meanwhile (a disconnect, the client's end): cancelled, not a failed connect.
    if (!self || m_socket != socket)
        co_return failureOf(CancelledFailure{});
    // No stream, ping timer or signal handler exists yet for this socket, so clearing m_socket
    // does what release() would.
    if (!opened || socket->state() != QAbstractSocket::ConnectedState) {
        const QString error = socket->errorString();
        socket->abort();
        socket->deleteLater();
        m_socket.clear();
        co_return failureOf(UnexpectedFailure{error});
    }
    auto *stream = new SupportFrameStream();
    stream->setParent(this);
    m_stream = stream;
    QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                     [this](const QString &text) { onFrame(text); });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, [] {
        qCWarning(lcSupportSocket) << "Binary frame dropped: the support chat speaks JSON";
    });
    QObject::connect(socket, &QWebSocket::pong, this, [this] {
        m_awaitingPong = false;
        m_missedPongs = 0;
    });
    QObject::connect(
        socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [socket] {
            qCWarning(lcSupportSocket).noquote() << "Websocket error:" << socket->errorString();
        });
    // After release() m_socket is null, so a late signal from a socket already let go deletes that
    // socket and leaves a newer connection alone.
    QObject::connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        if (socket == m_socket)
            release();
        socket->deleteLater();
    });
    m_awaitingPong = false;
    m_missedPongs = 0;
    m_pingTimer->start();
    qCInfo(lcSupportSocket).noquote() << u"Websocket connected to: "_s + url.toString();
    co_return SupportConnection{stream};
}

// Success means the text was handed to an open socket, not that the server received it.
FailureOr<Unit> SupportChatSocketClient::send(const QString &text)
{
    if (!isConnected())
        return failureOf(ConnectionFailure{});
    m_socket->sendTextMessage(text);
    return Unit{};
}

QCoro::Task<> SupportChatSocketClient::disconnect()
{
    QPointer<QWebSocket> socket = m_socket;
    if (!socket)
        co_return;
    // Comes before the wait, so the stream ends at once and the rest of the coroutine needs no
    // member of this object.
    release();
    co_await closeAndWait(socket);
    qCWarning(lcSupportSocket) << "Websocket disconnected";
}

void SupportChatSocketClient::onPingTick()
{
    if (!isConnected())
        return;
    // With a 3 second interval and a limit of 2: the tick at 3 s pings, the one at 6 s counts one
    // miss and pings again, the one at 9 s counts two and aborts. A pong in between resets both
    // fields.
    if (m_awaitingPong && ++m_missedPongs >= m_settings.missedPongsToAbort) {
        qCWarning(lcSupportSocket) << "No pong for" << m_missedPongs << "pings: aborting";
        // An aborted socket need not say it disconnected: the stream is ended here.
        QWebSocket *socket = m_socket;
        release();
        socket->abort();
        socket->deleteLater();
        return;
    }
    m_awaitingPong = true;
    m_socket->ping();
}

void SupportChatSocketClient::onFrame(const QString &text)
{
    if (!m_stream)
        return;
    // Counts the UTF-16 units of the decoded text: 1048576 pass by default, one more is dropped.
    if (text.size() > m_settings.maxFrameBytes) {
        qCWarning(lcSupportSocket) << "Frame of" << text.size() << "characters dropped";
        return;
    }
    m_stream->add(text);
}

// Lets go of the socket and ends its stream; the socket itself is closed by the caller.
void SupportChatSocketClient::release()
{
    m_pingTimer->stop();
    m_socket.clear();
    if (m_stream) {
        // m_stream is cleared before close(), so code run by the stream's end finds no stream held
        // here. That code may also delete the stream, hence the check before deleteLater().
        QPointer<SupportFrameStream> stream = m_stream;
        m_stream.clear();
        stream->close();
        if (stream)
            stream->deleteLater();
    }
}

} // namespace kelvara::support
