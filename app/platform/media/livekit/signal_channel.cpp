#include "platform/media/livekit/signal_channel.h"

#include "platform/media/next_emission.h"
#include "platform/realtime/socket_opening.h"

#include <livekit/livekit_signal.pb.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrlQuery>

#include <qcorotimer.h>

#include <variant>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace kelvara::platform::media {

namespace {

// How long a left session's socket waits for the server to close it.
constexpr auto kServerCloseWait = 1s;

// The handshake's status is only in the socket's error text.
MediaError::Code handshakeFailureCode(const QWebSocket &socket)
{
    const QString why = socket.errorString();
    if (why.contains(u"401"_s) || why.contains(u"403"_s))
        return MediaError::Code::Unauthorized;
    if (why.contains(u"404"_s))
        return MediaError::Code::NotFound;
    return MediaError::Code::ServerUnreachable;
}

QString handshakeFailureText(MediaError::Code code)
{
    switch (code) {
    case MediaError::Code::Unauthorized:
        return u"The media server refused the token"_s;
    case MediaError::Code::NotFound:
        return u"The media session is gone"_s;
    default:
        return u"The media server cannot be reached"_s;
    }
}

} // namespace

SignalChannel::SignalChannel(QObject *parent)
    : QObject(parent)
{
    QObject::connect(&m_pingTimer, &QTimer::timeout, this, [this] {
        livekit::SignalRequest request;
        request.mutable_ping_req()->set_timestamp(QDateTime::currentMSecsSinceEpoch());
        send(request);
        if (!m_pongDeadline.isActive())
            m_pongDeadline.start();
    });
    m_pongDeadline.setSingleShot(true);
    // No answer to pings: the link is gone even if the socket did not say so.
    QObject::connect(&m_pongDeadline, &QTimer::timeout, this, [this] {
        if (m_socket)
            m_socket->abort();
    });
}

SignalChannel::~SignalChannel()
{
    close();
}

QUrl SignalChannel::sessionUrl(const QUrl &server, const QString &token, bool autoSubscribe,
                               const std::optional<QString> &resumeSid)
{
    QUrl url = server;
    if (url.scheme() == u"http"_s)
        url.setScheme(u"ws"_s);
    else if (url.scheme() == u"https"_s)
        url.setScheme(u"wss"_s);
    QString path = url.path();
    if (!path.endsWith(u'/'))
        path += u'/';
    url.setPath(path + u"rtc"_s);
    QUrlQuery query;
    query.addQueryItem(u"access_token"_s, token);
    query.addQueryItem(u"auto_subscribe"_s, autoSubscribe ? u"1"_s : u"0"_s);
    query.addQueryItem(u"protocol"_s, u"15"_s);
    query.addQueryItem(u"sdk"_s, u"cpp"_s);
    if (resumeSid) {
        query.addQueryItem(u"reconnect"_s, u"1"_s);
        query.addQueryItem(u"sid"_s, *resumeSid);
    }
    url.setQuery(query);
    return url;
}

QCoro::Task<MediaResult> SignalChannel::open(QUrl url, std::chrono::milliseconds timeout,
                                             qsizetype maxFrameBytes)
{
    QPointer<SignalChannel> self(this);
    close();
    m_sessionAnswer.reset();
    m_maxFrameBytes = maxFrameBytes;
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest);
    socket->setMaxAllowedIncomingFrameSize(static_cast<quint64>(maxFrameBytes));
    socket->setMaxAllowedIncomingMessageSize(static_cast<quint64>(maxFrameBytes));
    m_socket.reset(socket);
    attach(socket);
    realtime::SocketOpening opening(socket, timeout);
    socket->open(QNetworkRequest(url));
    const bool opened = co_await opening;
    // The channel ended, or a session closed or opened anew meanwhile let go of this socket
    // (deleted later). Its abort ended the wait inside that close or inside the channel's end:
    // the answer waits for the event loop, so the caller never runs inside them.
    if (!self || m_socket.get() != socket) {
        co_await QCoro::sleepFor(0ms);
        if (!self)
            co_return mediaFailure(MediaError::Code::Closed, u"The room is gone"_s);
        co_return mediaFailure(MediaError::Code::Closed, u"The media session was closed"_s);
    }
    if (!opened) {
        const MediaError::Code code = handshakeFailureCode(*socket);
        close();
        co_return mediaFailure(code, handshakeFailureText(code));
    }
    // The answer may have come with the handshake, before this wait began.
    if (!m_sessionAnswer)
        co_await nextEmission(this, &SignalChannel::sessionAnswered, timeout);
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The room is gone"_s);
    if (!m_sessionAnswer) {
        close();
        co_return mediaFailure(MediaError::Code::Timeout, u"The media server did not answer"_s);
    }
    if (!*m_sessionAnswer)
        co_return mediaFailure(MediaError::Code::ProtocolError,
                               u"The media server sent a bad answer"_s);
    co_return mediaOk();
}

void SignalChannel::attach(QWebSocket *socket)
{
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this,
                     [this, socket](const QByteArray &frame) {
                         if (socket == m_socket.get())
                             onFrame(frame);
                     });
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, [this, socket] {
        if (socket == m_socket.get())
            Q_EMIT protocolViolated(
                {MediaError::Code::ProtocolError, u"The media server sent a text frame"_s});
    });
    QObject::connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        if (socket == m_socket.get())
            Q_EMIT lost();
    });
}

void SignalChannel::onFrame(const QByteArray &frame)
{
    const auto message = signalling::readSignalFrame(frame, m_maxFrameBytes);
    if (!message) {
        Q_EMIT protocolViolated(
            {MediaError::Code::ProtocolError, u"The media server sent a malformed frame"_s});
        return;
    }
    if (const auto *joined = std::get_if<signalling::Joined>(&*message)) {
        m_ping = joined->ping;
        startPinging();
    } else if (std::holds_alternative<signalling::Resumed>(*message)) {
        // A resume answers with no times of its own: the join's hold for the session.
        startPinging();
    } else if (std::holds_alternative<signalling::Pong>(*message)) {
        m_pongDeadline.stop();
    }
    Q_EMIT messageReceived(*message);
}

void SignalChannel::startPinging()
{
    m_pongDeadline.stop();
    if (!m_ping) {
        m_pingTimer.stop();
        return;
    }
    m_pingTimer.start(m_ping->interval);
    m_pongDeadline.setInterval(m_ping->pongDeadline);
}

void SignalChannel::answerSession(bool accepted)
{
    m_sessionAnswer = accepted;
    Q_EMIT sessionAnswered(accepted);
}

void SignalChannel::send(const livekit::SignalRequest &request)
{
    std::string out;
    request.SerializeToString(&out);
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->sendBinaryMessage(QByteArray::fromStdString(out));
}

// The session's timers stop and its socket no longer reports to us.
std::unique_ptr<QWebSocket> SignalChannel::release()
{
    m_pingTimer.stop();
    m_pongDeadline.stop();
    auto socket = std::move(m_socket);
    if (socket)
        socket->disconnect(this);
    return socket;
}

void SignalChannel::close()
{
    if (auto socket = release()) {
        socket->abort();
        socket.release()->deleteLater();
    }
}

// Closing our end at once can lose the leave: a close with unread input resets the connection,
// and the server drops what it has not read yet, keeping us for its resume grace. So the socket
// reads on until the server, having read the leave, closes it, and is aborted only after a wait.
void SignalChannel::closeAfterLeave()
{
    auto socket = release();
    if (!socket)
        return;
    socket->flush();
    QWebSocket *closing = socket.release();
    closing->setParent(QCoreApplication::instance());
    QObject::connect(closing, &QWebSocket::disconnected, closing, &QObject::deleteLater);
    QTimer::singleShot(kServerCloseWait, closing, [closing] {
        closing->abort();
        closing->deleteLater();
    });
}

} // namespace kelvara::platform::media
