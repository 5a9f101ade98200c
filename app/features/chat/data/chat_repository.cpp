#include "features/chat/data/chat_repository.h"

#include "base/state/failure_or_task.h"
#include "features/chat/data/chat_remote_source.h"
#include "protocol/event_log/event_log_sink.h"

using namespace Qt::StringLiterals;

namespace kelvara::chat {

ChatRepository::ChatRepository(ChatRemoteSource &source, protocol::EventLogSink &log)
    : m_source(source)
    , m_log(log)
{
}

QCoro::Task<FailureOr<Unit>> ChatRepository::openConnection(QString roomId, QString displayName)
{
    auto opening = m_source.openConnection(std::move(roomId), std::move(displayName));
    FailureOr<Unit> opened = co_await opening;
    co_return opened;
}

QCoro::Task<FailureOr<Unit>> ChatRepository::sendRequest(models::ChatRequestEntity request)
{
    auto sending = m_source.sendChatRequest(models::encodeChatRequest(request));
    FailureOr<Unit> sent = co_await sending;
    co_return sent;
}

FailureOr<ChatEventStream *> ChatRepository::watchEvents()
{
    return m_source.watchEvents();
}

QCoro::Task<FailureOr<Unit>> ChatRepository::closeConnection()
{
    co_await m_source.closeConnection();
    co_return Unit{};
}

QCoro::Task<FailureOr<QString>> ChatRepository::uploadChatImage(QByteArray image, QString requestId)
{
    auto uploading = m_source.uploadChatImage(std::move(image), std::move(requestId));
    const FailureOr<QString> uploaded = co_await uploading;
    if (!uploaded) {
        m_log.logEvent(protocol::LogEventType::imageMessageSent, protocol::LogType::error,
                       u"Failed to upload image: "_s + failureText(uploaded.error()));
        co_return failureOf(UploadFileFailure{});
    }
    m_log.logEvent(protocol::LogEventType::imageMessageSent, protocol::LogType::info,
                   u"Image uploaded successfully."_s);
    co_return *uploaded;
}

QCoro::Task<FailureOr<QString>> ChatRepository::uploadChatFileLogged(QString path,
                                                                     QString requestId)
{
    auto uploading = m_source.uploadChatFile(std::move(path), std::move(requestId));
    const FailureOr<QString> uploaded = co_await uploading;
    if (!uploaded) {
        m_log.logEvent(protocol::LogEventType::fileMessageSent, protocol::LogType::error,
                       u"Failed to upload file: "_s + failureText(uploaded.error()));
        co_return failureOf(UploadFileFailure{});
    }
    m_log.logEvent(protocol::LogEventType::fileMessageSent, protocol::LogType::info,
                   u"File uploaded successfully."_s);
    co_return *uploaded;
}

void ChatRepository::cancelUpload()
{
    m_source.cancelLatestUpload();
}

QCoro::Task<FailureOr<Unit>> ChatRepository::downloadAttachment(QUrl url, QString name)
{
    auto downloading = m_source.downloadAttachment(std::move(url), std::move(name));
    FailureOr<Unit> downloaded = co_await downloading;
    co_return downloaded;
}

} // namespace kelvara::chat
