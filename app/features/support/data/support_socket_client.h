#pragma once

#include "base/failures/failure.h"
#include "features/support/data/support_frame_stream.h"
#include "protocol/http/session_headers.h"

#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

class QWebSocket;

namespace kelvara {
class DelayTimer;
}

namespace kelvara::support {

struct SupportSocketSettings {
    std::optional<QSslConfiguration> tls;
    std::chrono::milliseconds pingInterval = std::chrono::seconds(3);
    int missedPongsToAbort = 2;
    qsizetype maxFrameBytes = qsizetype{1024} * 1024; // larger frames are dropped, not applied
    std::chrono::milliseconds openTimeout = std::chrono::seconds(10);
};

// The process's one support-chat WebSocket. Plain ws goes only to this machine, since the
// upgrade carries the bearer token. A ping goes out every interval; when pongs stay away for
// `missedPongsToAbort` intervals the socket is aborted, which ends its stream.
class SupportChatSocketClient final : public QObject {
public:
    explicit SupportChatSocketClient(SupportSocketSettings settings, QObject *parent = nullptr);
    ~SupportChatSocketClient() override;

    // Closes a held socket first. The stream lives until the next connect or disconnect.
    QCoro::Task<FailureOr<SupportConnection>> connect(QUrl url, protocol::SessionHeaders headers);
    // A failure when no socket is open: the frame did not go anywhere.
    FailureOr<Unit> send(const QString &text);
    QCoro::Task<> disconnect();

    [[nodiscard]] bool isConnected() const;

private:
    void onPingTick();
    void onFrame(const QString &text);
    void release();

    SupportSocketSettings m_settings;
    QPointer<QWebSocket> m_socket;
    QPointer<SupportFrameStream> m_stream;
    std::unique_ptr<DelayTimer> m_pingTimer;
    bool m_awaitingPong = false;
    int m_missedPongs = 0;
};

} // namespace kelvara::support
