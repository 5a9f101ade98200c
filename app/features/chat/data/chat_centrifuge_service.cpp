#include "features/chat/data/chat_centrifuge_service.h"

#include "base/state/failure_or_task.h"
#include "base/values/fields.h"
#include "base/values/json_form.h"
#include "platform/realtime/realtime_subscription.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

namespace kelvara::chat {

Q_LOGGING_CATEGORY(lcChatRealtime, "kelvara.chat.realtime")

using namespace Qt::StringLiterals;

namespace {

// A request, event or response as the debug log names it: its kind, never its contents (a
// message's text is the user's own).
template <class T> QString kindOf(const T &value)
{
    const QString text = toText(value);
    const qsizetype open = text.indexOf(u'(');
    return open < 0 ? text : text.left(open);
}

std::optional<Json> jsonObjectOf(const QByteArray &data)
{
    Json parsed = Json::parse(data.begin(), data.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

} // namespace

ChatCentrifugeServiceImpl::ChatCentrifugeServiceImpl(ChatConnectionOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_connection(new realtime::ChannelConnection(u"ChatCentrifugeServiceImpl"_s, this))
{
}

ChatCentrifugeServiceImpl::~ChatCentrifugeServiceImpl() = default;

QCoro::Task<FailureOr<Unit>> ChatCentrifugeServiceImpl::createConnection(int chatId,
                                                                         QString subscriptionToken,
                                                                         QString connectionToken)
{
    if (m_connection->isOpen()) {
        qCDebug(lcChatRealtime) << "[ChatCentrifugeServiceImpl] Already connected";
        co_return Unit{};
    }
    auto *stream = new ChatEventStream;
    stream->setParent(this);
    m_stream = stream;

    realtime::TokenGetter renew;
    if (m_options.chatToken)
        renew = [getter = m_options.chatToken, chatId] { return getter(chatId); };
    auto opening = m_connection->open(
        realtime::clientSettingsOf(m_options, connectionToken),
        QStringLiteral("chat:%1").arg(chatId),
        realtime::subscriptionSettingsOf(m_options, subscriptionToken, std::move(renew)),
        {.serverPublication = [this](const QByteArray &data) { parseServerPublication(data); },
         .publication = [this](const QByteArray &data) { parseChatPublication(data); },
         .resumed =
             [this] {
                 if (m_stream)
                     m_stream->add(ChatChannelResumed{});
             },
         .failed = [this] { closeStream(); }});
    co_return co_await opening;
}

QCoro::Task<FailureOr<Unit>>
ChatCentrifugeServiceImpl::publishChatRequest(models::ChatMessageRequest request)
{
    realtime::RealtimeSubscription *subscription = m_connection->subscription();
    if (!subscription)
        qCDebug(lcChatRealtime) << "_subscription not created";
    const QString kind = kindOf(request);
    qCDebug(lcChatRealtime).noquote() << u"requestttttt "_s + kind + u' ';
    if (!subscription) {
        qCDebug(lcChatRealtime).noquote()
            << u" _subscription.publish error "_s + kind << "no subscription";
        co_return failureOf(SendMessageFailure{});
    }
    const QByteArray bytes = QByteArray::fromStdString(toJson(request).dump());
    auto publishing = subscription->publish(bytes);
    const auto published = co_await publishing;
    if (!published) {
        qCDebug(lcChatRealtime).noquote()
            << u" _subscription.publish error "_s + kind << toText(published.error());
        co_return failureOf(SendMessageFailure{});
    }
    co_return Unit{};
}

FailureOr<ChatEventStream *> ChatCentrifugeServiceImpl::watchEvents()
{
    if (!m_stream || !m_connection->isOpen()) {
        qCDebug(lcChatRealtime) << "[ChatCentrifugeServiceImpl] watchEvents called before "
                                   "createConnection";
        return std::unexpected(Failure(ConnectionFailure{}));
    }
    return m_stream.data();
}

QCoro::Task<> ChatCentrifugeServiceImpl::disconnect()
{
    closeStream();
    auto closing = m_connection->close();
    co_await closing;
}

void ChatCentrifugeServiceImpl::closeStream()
{
    if (m_stream) {
        m_stream->close();
        m_stream->deleteLater();
        m_stream = nullptr;
    }
}

void ChatCentrifugeServiceImpl::parseChatPublication(const QByteArray &data)
{
    const auto object = jsonObjectOf(data);
    const auto event =
        object ? models::decodeChatEvent(*object)
               : FailureOr<models::ChatMessageEvent>(std::unexpected(Failure(JsonFormatFailure{})));
    if (!event) {
        qCDebug(lcChatRealtime).noquote()
            << "_subscription!.publication.listen error" << toText(event.error());
        return;
    }
    qCDebug(lcChatRealtime).noquote() << u"chatEvent "_s + kindOf(*event) + u' ';
    if (m_stream)
        m_stream->add(*event);
}

void ChatCentrifugeServiceImpl::parseServerPublication(const QByteArray &data)
{
    const auto object = jsonObjectOf(data);
    if (!object) {
        qCDebug(lcChatRealtime).noquote()
            << "[ChatCentrifugeServiceImpl] Error parsing global event: not a JSON object\n";
        return;
    }
    if (m_stream)
        m_stream->add(models::decodeChatResponse(*object));
}

} // namespace kelvara::chat
