/*
 * Declares the gRPC implementation of ChatCalls, which holds nothing but a borrowed call wrapper.
 */
#pragma once

#include "protocol/chat/chat_calls.h"

namespace kelvara::protocol {

class ServerErrorMapper;

class GrpcChatCalls final : public ChatCalls {
public:
    explicit GrpcChatCalls(ServerErrorMapper &calls)
        : m_calls(calls)
    {
    }

    QCoro::Task<CallResult<ChatInfoReply>> getChatInfo(QString externalId,
                                                       QString displayName) override;
    QCoro::Task<CallResult<QString>> getConnectionToken() override;

private:
    // Not owned; it has to outlive this object and its unfinished calls.
    ServerErrorMapper &m_calls;
};

} // namespace kelvara::protocol
