#pragma once

#include "base/failures/failure.h"
#include "features/chat/data/chat_event_stream.h"
#include "models/chat/chat_requests.h"
#include "protocol/chat/chat_calls.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>

namespace kelvara::chat {

class ChatCentrifugeServiceImpl;

// What opening the chat needs from the backend: the connection's token and the chat's.
struct ChatCredentials {
    QString connectionToken;
    protocol::ChatInfoReply info;
};

// The meeting chat's data source: the chat's gRPC calls and the shared real-time service.
class ChatRemoteSource {
public:
    ChatRemoteSource(std::unique_ptr<protocol::ChatCalls> calls,
                     ChatCentrifugeServiceImpl &service);

    // Both calls at once; nullopt when either fails.
    QCoro::Task<std::optional<ChatCredentials>> fetchChatCredentials(QString roomId,
                                                                     QString displayName);
    // Without credentials nothing can be connected: that is a failure, so that the chat can
    // offer to try again.
    QCoro::Task<FailureOr<Unit>> openConnection(QString roomId, QString displayName);
    QCoro::Task<FailureOr<Unit>> sendChatRequest(models::ChatMessageRequest request);
    FailureOr<ChatEventStream *> watchEvents();
    QCoro::Task<> closeConnection();

    // Fresh tokens for the service's renewals; the chat's token is for the room last opened.
    QCoro::Task<FailureOr<QString>> freshConnectionToken();
    QCoro::Task<FailureOr<QString>> freshChatToken();

private:
    std::unique_ptr<protocol::ChatCalls> m_calls;
    ChatCentrifugeServiceImpl &m_service;
    QString m_roomId;
    QString m_displayName;
};

} // namespace kelvara::chat
