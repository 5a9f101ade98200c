#pragma once

#include "base/failures/failure.h"
#include "features/support/data/support_frame_stream.h"
#include "features/support/data/support_uploads.h"
#include "models/chat/chat_kit_message.h"
#include "models/support/support_socket_message.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace kelvara::protocol {
class EventLogSink;
}

namespace kelvara::support {

class SupportChatRemoteSource;

// The support chat's operations as FailureOr; each failure writes its event-log record.
// A request counts as done once the socket took it: answers come back as frames.
class SupportChatRepository {
public:
    // Exports the event log to a file and yields its path.
    using LogExport = std::function<QCoro::Task<FailureOr<QString>>()>;

    SupportChatRepository(SupportChatRemoteSource &source, protocol::EventLogSink &log,
                          std::shared_ptr<SupportUploads> uploads, LogExport exportLogs);

    // recordFailure false: a retry of an outage already recorded writes no second record.
    QCoro::Task<FailureOr<SupportConnection>> connect(bool recordFailure);
    QCoro::Task<FailureOr<Unit>> close();
    FailureOr<Unit> getMessages(int skip);
    FailureOr<Unit> sendMessage(const models::ChatMessage &message);
    FailureOr<Unit> changeMessageStatus(const QString &lastMessageId);
    FailureOr<Unit> changeTicketStatus(const QString &ticketId, models::TicketStatus status);
    FailureOr<Unit> deleteMessages(const QString &ticketId, const QStringList &remoteIds);
    FailureOr<Unit> rateOperator(int rate);
    FailureOr<Unit> getFeatureFlags();
    FailureOr<Unit> sendLog(const QString &id, const QString &ticketId, const QString &logUrl);
    QCoro::Task<FailureOr<QString>> uploadImage(QByteArray jpeg);
    // The exported file is removed once the upload ended, whatever its outcome.
    QCoro::Task<FailureOr<UploadedLogFile>> uploadLogFile(QString ticketId);

    static constexpr int kPageSize = 20;

private:
    SupportChatRemoteSource &m_source;
    protocol::EventLogSink &m_log;
    std::shared_ptr<SupportUploads> m_uploads;
    LogExport m_exportLogs;
    // Gone with the repository: a connect still waiting for its socket then touches nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace kelvara::support
