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

} // namespace kelvara::chat
