#pragma once

#include "base/failures/failure.h"
#include "features/chat/data/chat_event_stream.h"
#include "models/chat/chat_requests.h"
#include "platform/realtime/realtime_settings.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace kelvara::realtime {
class RealtimeClient;
class RealtimeSubscription;
} // namespace kelvara::realtime

namespace kelvara::chat {

// Where the service connects and how it renews its tokens; the composition fills it from the
// server configuration and the chat's gRPC calls.
struct ChatConnectionOptions {
    std::function<QUrl()> address; // the configuration's roomChatUrl, as configured
    std::optional<QSslConfiguration> tls;
    realtime::TokenGetter connectionToken; // a fresh connection token
    std::function<QCoro::Task<FailureOr<QString>>(int chatId)> chatToken; // a fresh chat token
    // The platform's pacing; tests shorten it.
    std::chrono::milliseconds timeout = std::chrono::seconds(10);
    std::chrono::milliseconds minDelay = std::chrono::milliseconds(500);
    std::chrono::milliseconds maxDelay = std::chrono::seconds(20);
    std::chrono::milliseconds maxServerPingDelay = std::chrono::seconds(10);
};

// The meeting chat's one connection to the real-time server: one client and one subscription
// to "chat:<id>" at a time, requests published there, and one stream of what arrives (events
// of the channel, replies on the user's own channel, and a note when the channel resumed
// after a loss). A connect that fails leaves nothing held, so a later one starts afresh.
class ChatCentrifugeServiceImpl final : public QObject {
    Q_OBJECT
public:
    explicit ChatCentrifugeServiceImpl(ChatConnectionOptions options, QObject *parent = nullptr);
    ~ChatCentrifugeServiceImpl() override;

    // Connects and subscribes. While connected it only logs "Already connected".
    QCoro::Task<FailureOr<Unit>> createConnection(int chatId, QString subscriptionToken,
                                                  QString connectionToken);
    // Never fails towards the caller: a request that cannot go out is logged.
    QCoro::Task<> publishChatRequest(models::ChatMessageRequest request);
    // The stream of the current connection; a failure when there is none.
    FailureOr<ChatEventStream *> watchEvents();
    // Closes the stream, the subscription and the client this service opened.
    QCoro::Task<> disconnect();

    [[nodiscard]] bool isConnected() const { return m_client != nullptr; }

private:
    void parseChatPublication(const QByteArray &data);
    void parseServerPublication(const QByteArray &data);
    void forget();

    ChatConnectionOptions m_options;
    realtime::RealtimeClient *m_client = nullptr;
    realtime::RealtimeSubscription *m_subscription = nullptr;
    QPointer<ChatEventStream> m_stream;
    quint64 m_generation = 0; // a connection replaced or closed meanwhile is not touched
};

} // namespace kelvara::chat
