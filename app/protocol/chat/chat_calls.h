#pragma once

#include "protocol/grpc/call_error.h"

#include <qcoro/qcorotask.h>

#include <QString>

namespace kelvara::protocol {

// What the chat reads of GetChatInfo: the channel's token and the chat's id.
struct ChatInfoReply {
    QString chatToken;
    int chatId = 0;
};

// ChatService's two calls, each through the call wrapper. Made by the backend module
// (GrpcChatCalls).
class ChatCalls {
public:
    virtual ~ChatCalls() = default;

    // isViewer stays unset: the server decides.
    virtual QCoro::Task<CallResult<ChatInfoReply>> getChatInfo(QString externalId,
                                                               QString displayName) = 0;
    virtual QCoro::Task<CallResult<QString>> getConnectionToken() = 0;
};

} // namespace kelvara::protocol
