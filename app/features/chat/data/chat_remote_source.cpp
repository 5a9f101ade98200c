#include "features/chat/data/chat_remote_source.h"

#include "base/state/failure_or_task.h"
#include "features/chat/data/chat_centrifuge_service.h"

#include <QLoggingCategory>

namespace kelvara::chat {

namespace {
Q_LOGGING_CATEGORY(lcChatSource, "kelvara.chat.source")
} // namespace

ChatRemoteSource::ChatRemoteSource(std::unique_ptr<protocol::ChatCalls> calls,
                                   ChatCentrifugeServiceImpl &service)
    : m_calls(std::move(calls))
    , m_service(service)
{
}

QCoro::Task<std::optional<ChatCredentials>>
ChatRemoteSource::fetchChatCredentials(QString roomId, QString displayName)
{
    // Both are under way before either is awaited.
    auto token = m_calls->getConnectionToken();
    auto info = m_calls->getChatInfo(std::move(roomId), std::move(displayName));
    const auto tokenReply = co_await token;
    const auto infoReply = co_await info;
    if (!tokenReply || !infoReply) {
        const protocol::CallError &error = !tokenReply ? tokenReply.error() : infoReply.error();
        qCDebug(lcChatSource).noquote() << "[ChatRemoteSource] no credentials:" << describe(error);
        co_return std::nullopt;
    }
    co_return ChatCredentials{*tokenReply, *infoReply};
}

QCoro::Task<FailureOr<Unit>> ChatRemoteSource::openConnection(QString roomId, QString displayName)
{
    m_roomId = roomId;
    m_displayName = displayName;
    auto fetching = fetchChatCredentials(std::move(roomId), std::move(displayName));
    const std::optional<ChatCredentials> credentials = co_await fetching;
    if (!credentials)
        co_return failureOf(CreateConnectionFailure{});
    auto connecting = m_service.createConnection(
        credentials->info.chatId, credentials->info.chatToken, credentials->connectionToken);
    FailureOr<Unit> connected = co_await connecting;
    co_return connected;
}

QCoro::Task<FailureOr<Unit>> ChatRemoteSource::sendChatRequest(models::ChatMessageRequest request)
{
    auto publishing = m_service.publishChatRequest(std::move(request));
    FailureOr<Unit> published = co_await publishing;
    co_return published;
}

FailureOr<ChatEventStream *> ChatRemoteSource::watchEvents()
{
    return m_service.watchEvents();
}

QCoro::Task<> ChatRemoteSource::closeConnection()
{
    co_await m_service.disconnect();
}

QCoro::Task<FailureOr<QString>> ChatRemoteSource::freshConnectionToken()
{
    auto asking = m_calls->getConnectionToken();
    const auto reply = co_await asking;
    if (!reply)
        co_return failureOf(reply.error().isFailure() ? reply.error().failure
                                                      : Failure(UnknownFailure{}));
    co_return *reply;
}

QCoro::Task<FailureOr<QString>> ChatRemoteSource::freshChatToken()
{
    auto asking = m_calls->getChatInfo(m_roomId, m_displayName);
    const auto reply = co_await asking;
    if (!reply)
        co_return failureOf(reply.error().isFailure() ? reply.error().failure
                                                      : Failure(UnknownFailure{}));
    co_return reply->chatToken;
}

} // namespace kelvara::chat
