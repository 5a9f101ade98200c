/*
 * Carries out the chat calls over gRPC, each awaiting its reply through the shared wrapper and
 * copying the needed fields into Qt types. The two calls are independent: one gives a chat's token
 * and id, the other a connection token, and neither is kept here.
 */
#include "protocol/backend/chat/grpc_chat_calls.h"

#include "protocol/backend/stubs/rpc_methods.h"
#include "protocol/grpc/server_error_mapper.h"

namespace kelvara::protocol {
namespace chat_rpc = rpc::ChatService;

QCoro::Task<CallResult<ChatInfoReply>> GrpcChatCalls::getChatInfo(QString externalId,
                                                                  QString displayName)
{
    chat_rpc::GetChatInfo::Request request;
    request.set_externalid(externalId.toStdString());
    request.set_displayname(displayName.toStdString());
    const auto reply = co_await m_calls.call<chat_rpc::GetChatInfo>(std::move(request));
    // The result is filled by position, token first and chat id second, so the order must follow
    // ChatInfoReply's fields.
    CallResult<ChatInfoReply> read = mapValue(reply, [](const auto &info) {
        return ChatInfoReply{QString::fromStdString(info.chattoken()), info.chatid()};
    });
    co_return read;
}

QCoro::Task<CallResult<QString>> GrpcChatCalls::getConnectionToken()
{
    const auto reply = co_await m_calls.call<chat_rpc::GetConnectionToken>({});
    CallResult<QString> read = mapValue(
        reply, [](const auto &token) { return QString::fromStdString(token.connectiontoken()); });
    co_return read;
}

} // namespace kelvara::protocol
