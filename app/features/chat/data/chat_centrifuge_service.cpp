#include "features/chat/data/chat_centrifuge_service.h"

#include "base/state/failure_or_task.h"
#include "base/values/fields.h"
#include "base/values/json_form.h"
#include "platform/realtime/realtime_client.h"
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
{
}

ChatCentrifugeServiceImpl::~ChatCentrifugeServiceImpl() = default;

QCoro::Task<FailureOr<Unit>> ChatCentrifugeServiceImpl::createConnection(int chatId,
                                                                         QString subscriptionToken,
                                                                         QString connectionToken)
{
    if (m_client) {
        qCDebug(lcChatRealtime) << "[ChatCentrifugeServiceImpl] Already connected";
        co_return Unit{};
    }
    const quint64 generation = ++m_generation;
    auto *stream = new ChatEventStream;
    stream->setParent(this);
    m_stream = stream;

    m_client =
        new realtime::RealtimeClient(realtime::clientSettingsOf(m_options, connectionToken), this);
    QObject::connect(
        m_client, &realtime::RealtimeClient::serverPublication, this,
        [this](const QString &, const QByteArray &data) { parseServerPublication(data); });

    const QPointer<ChatCentrifugeServiceImpl> alive(this);
    auto connecting = m_client->connect();
    const auto connected = co_await connecting;
    if (!alive || alive->m_generation != generation)
        co_return std::unexpected(Failure(ConnectionFailure{}));
    if (!connected) {
        qCWarning(lcChatRealtime) << "[ChatCentrifugeServiceImpl] connect failed";
        alive->forget();
        co_return std::unexpected(connected.error());
    }

    realtime::TokenGetter renew;
    if (m_options.chatToken)
        renew = [getter = m_options.chatToken, chatId] { return getter(chatId); };
    auto made = m_client->newSubscription(
        QStringLiteral("chat:%1").arg(chatId),
        realtime::subscriptionSettingsOf(m_options, subscriptionToken, std::move(renew)));
    if (!made) {
        forget();
        co_return std::unexpected(made.error());
    }
    m_subscription = *made;
    QObject::connect(m_subscription, &realtime::RealtimeSubscription::publication, this,
                     &ChatCentrifugeServiceImpl::parseChatPublication);
    QObject::connect(m_subscription, &realtime::RealtimeSubscription::subscribed, this,
                     [this](bool again) {
                         if (again && m_stream)
                             m_stream->add(ChatChannelResumed{});
                     });
    auto subscription = m_subscription->subscribe();
    const auto subscribed = co_await subscription;
    if (!alive || alive->m_generation != generation)
        co_return std::unexpected(Failure(ConnectionFailure{}));
    if (!subscribed) {
        qCWarning(lcChatRealtime) << "[ChatCentrifugeServiceImpl] subscribe failed";
        auto closing = alive->disconnect();
        co_await closing;
        co_return std::unexpected(subscribed.error());
    }
    co_return Unit{};
}

QCoro::Task<FailureOr<Unit>>
ChatCentrifugeServiceImpl::publishChatRequest(models::ChatMessageRequest request)
{
    if (!m_subscription)
        qCDebug(lcChatRealtime) << "_subscription not created";
    const QString kind = kindOf(request);
    qCDebug(lcChatRealtime).noquote() << u"requestttttt "_s + kind + u' ';
    if (!m_subscription) {
        qCDebug(lcChatRealtime).noquote()
            << u" _subscription.publish error "_s + kind << "no subscription";
        co_return failureOf(SendMessageFailure{});
    }
    const QByteArray bytes = QByteArray::fromStdString(toJson(request).dump());
    auto publishing = m_subscription->publish(bytes);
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
    if (!m_stream || !m_client) {
        qCDebug(lcChatRealtime) << "[ChatCentrifugeServiceImpl] watchEvents called before "
                                   "createConnection";
        return std::unexpected(Failure(ConnectionFailure{}));
    }
    return m_stream.data();
}

QCoro::Task<> ChatCentrifugeServiceImpl::disconnect()
{
    ++m_generation;
    if (m_stream) {
        m_stream->close();
        m_stream->deleteLater();
        m_stream = nullptr;
    }
    auto closing = realtime::closeClient(std::exchange(m_client, nullptr),
                                         std::exchange(m_subscription, nullptr), this);
    co_await closing;
}

void ChatCentrifugeServiceImpl::forget()
{
    // A failed connect: nothing stays held, so the next connect starts afresh.
    ++m_generation;
    if (m_stream) {
        m_stream->close();
        m_stream->deleteLater();
        m_stream = nullptr;
    }
    m_subscription = nullptr;
    realtime::dropClient(std::exchange(m_client, nullptr), this, u"chat connection reset"_s);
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
