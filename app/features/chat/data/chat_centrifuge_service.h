#pragma once

#include "base/failures/failure.h"
#include "features/chat/data/chat_event_stream.h"
#include "models/chat/chat_requests.h"
#include "platform/realtime/channel_connection.h"
#include "platform/realtime/channel_connection_setup.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>

namespace kelvara::chat {

// The address is the configuration's roomChatUrl; the tokens come from the chat's gRPC calls.
struct ChatConnectionOptions : realtime::ConnectionOptions {
    std::function<QCoro::Task<FailureOr<QString>>(int chatId)> chatToken; // a fresh chat token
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
    // A request that cannot go out (no subscription, refused by the server) is logged and
    // fails, so that the sender can keep what it sent.
    QCoro::Task<FailureOr<Unit>> publishChatRequest(models::ChatMessageRequest request);
    // The stream of the current connection; a failure when there is none.
    FailureOr<ChatEventStream *> watchEvents();
    // Closes the stream, the subscription and the client this service opened.
    QCoro::Task<> disconnect();

    [[nodiscard]] bool isConnected() const { return m_connection->isOpen(); }

private:
    void parseChatPublication(const QByteArray &data);
    void parseServerPublication(const QByteArray &data);
    void closeStream();

    ChatConnectionOptions m_options;
    realtime::ChannelConnection *m_connection;
    QPointer<ChatEventStream> m_stream;
};

} // namespace kelvara::chat
