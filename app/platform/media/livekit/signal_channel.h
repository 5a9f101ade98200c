#pragma once

#include "platform/media/livekit/signal_messages.h"
#include "platform/media/media_types.h"

#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace livekit {
class SignalRequest;
} // namespace livekit

namespace kelvara::platform::media {

// The signalling socket of one room: opens a session and waits for the server's answer,
// keeps the link alive with pings, reads the server's frames into messages and sends the
// client's requests. A new session replaces the socket of the last one, whose frames are
// no longer heard.
class SignalChannel final : public QObject {
    Q_OBJECT
public:
    explicit SignalChannel(QObject *parent = nullptr);
    ~SignalChannel() override;

    // The socket address of a session on server: a join, or the resume of resumeSid's.
    static QUrl sessionUrl(const QUrl &server, const QString &token, bool autoSubscribe,
                           const std::optional<QString> &resumeSid);

    // Opens a socket to url, closing any open one, and waits for answerSession. Each of the
    // handshake and the answer may take up to timeout.
    QCoro::Task<MediaResult> open(QUrl url, std::chrono::milliseconds timeout,
                                  qsizetype maxFrameBytes);
    // Whether the server's answer to the session opened it; tells a waiting open.
    void answerSession(bool accepted);
    // Dropped unless the socket is open.
    void send(const livekit::SignalRequest &request);
    void close();
    // After a leave: the server closes the socket once it has read it, or it is aborted
    // after a while. The channel lets go of it at once.
    void closeAfterLeave();

Q_SIGNALS:
    // Every message of the server, in the order it came; pongs are handled here too.
    void messageReceived(const signalling::Message &message);
    // The server sent a frame that is no message of the protocol.
    void protocolViolated(const MediaError &error);
    // The socket closed, or the server stopped answering pings.
    void lost();
    // Internal: the session's answer was told (true: accepted).
    void sessionAnswered(bool accepted);

private:
    void attach(QWebSocket *socket);
    void onFrame(const QByteArray &frame);
    // Every session pings, joined or resumed, at the times of its join.
    void startPinging();
    std::unique_ptr<QWebSocket> release();

    std::unique_ptr<QWebSocket> m_socket;
    qsizetype m_maxFrameBytes = 0;
    // The join's ping times: a resumed session keeps them, a new join replaces them.
    std::optional<signalling::PingTimes> m_ping;
    QTimer m_pingTimer;
    QTimer m_pongDeadline;
    std::optional<bool> m_sessionAnswer;
};

} // namespace kelvara::platform::media
