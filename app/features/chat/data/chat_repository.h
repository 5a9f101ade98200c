#pragma once

#include "base/failures/failure.h"
#include "features/chat/data/chat_event_stream.h"
#include "models/chat/chat_request_entity.h"

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace kelvara::protocol {
class EventLogSink;
} // namespace kelvara::protocol

namespace kelvara::chat {

class ChatRemoteSource;

// The meeting chat's operations as FailureOr; only the uploads write event-log records.
class ChatRepository {
public:
    ChatRepository(ChatRemoteSource &source, protocol::EventLogSink &log);

    QCoro::Task<FailureOr<Unit>> openConnection(QString roomId, QString displayName);
    QCoro::Task<FailureOr<Unit>> sendRequest(models::ChatRequestEntity request);
    // The connection's stream; a failure when nothing is connected.
    FailureOr<ChatEventStream *> watchEvents();
    QCoro::Task<FailureOr<Unit>> closeConnection();
    // One event-log record either way.
    QCoro::Task<FailureOr<QString>> uploadChatImage(QByteArray image, QString requestId);
    QCoro::Task<FailureOr<QString>> uploadChatFileLogged(QString path, QString requestId);
    // Ends the latest upload, image or file, when one still runs.
    void cancelUpload();
    // Into the Downloads folder, then shown; the download's own failure when it fails.
    QCoro::Task<FailureOr<Unit>> downloadAttachment(QUrl url, QString name);

    [[nodiscard]] protocol::EventLogSink &eventLog() const { return m_log; }

private:
    ChatRemoteSource &m_source;
    protocol::EventLogSink &m_log;
};

} // namespace kelvara::chat
