#pragma once

#include "base/values/fields.h"
#include "models/chat/chat_wire_records.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// Replies the chat server sends to this client alone.
namespace kelvara::models {

struct GetMessagesListResponsePayload {
    QList<Message> messages;
    int chatId = 0;
    int lastReadMessageID = 0;
    QString lastReadMessageAt;
    int unreadMessageCount = 0;
};
KELVARA_FIELDS(GetMessagesListResponsePayload, messages, chatId, lastReadMessageID,
               lastReadMessageAt, unreadMessageCount);

struct GetMutedChatUsersResponsePayload {
    QList<Author> users;
    std::optional<int> chatId;
};
KELVARA_FIELDS(GetMutedChatUsersResponsePayload, users, chatId);
KELVARA_JSON_DEFAULTS(GetMutedChatUsersResponsePayload, users);

namespace chat_response {

struct GetMessagesList {
    GetMessagesListResponsePayload payload;
};
KELVARA_CASE(GetMessagesList, "ChatMessageResponse", "getMessagesListResponse", payload);

struct GetMutedChatUsers {
    GetMutedChatUsersResponsePayload payload;
};
KELVARA_CASE(GetMutedChatUsers, "ChatMessageResponse", "getMutedChatUsersResponse", payload);

struct UnSupported {};
KELVARA_CASE(UnSupported, "ChatMessageResponse", "unSupportedResponse");

} // namespace chat_response

using ChatMessageResponse =
    std::variant<chat_response::GetMessagesList, chat_response::GetMutedChatUsers,
                 chat_response::UnSupported>;

// A server reply to its case; anything that cannot be read is unSupportedResponse.
ChatMessageResponse decodeChatResponse(const Json &reply);

} // namespace kelvara::models
