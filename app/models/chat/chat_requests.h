#pragma once

#include "base/values/fields.h"
#include "models/chat/chat_wire_records.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// What the client publishes on a chat channel: {"payload", "type", "runtimeType"}.
namespace kelvara::models {

enum class OrderDirection { unspecified, asc, desc };
KELVARA_ENUM(OrderDirection, unspecified, asc, desc);

enum class CursorDirection { unspecified, before, after, around };
KELVARA_ENUM(CursorDirection, unspecified, before, after, around);

// The chat server takes these two as numbers, except an unspecified cursor direction.
Json kelvaraToJson(OrderDirection direction);
Json kelvaraToJson(CursorDirection direction);

struct TextPayload {
    QString text;
};
KELVARA_FIELDS(TextPayload, text);

struct SendMessageRequest {
    std::optional<int> repliedMessageId;
    TextPayload textPayload;
    QList<MessageAttachment> attachments;
};
KELVARA_FIELDS(SendMessageRequest, repliedMessageId, textPayload, attachments);

struct UpdateMessageRequest {
    int messageId = 0;
    std::optional<int> repliedMessageId;
    QString text;
    QList<MessageAttachment> attachments;
};
KELVARA_FIELDS(UpdateMessageRequest, messageId, repliedMessageId, text, attachments);

struct DeleteMessagesRequest {
    QList<int> messageIds;
};
KELVARA_FIELDS(DeleteMessagesRequest, messageIds);

// The client always asks for the 100 messages before, in ascending order.
struct GetMessagesListRequest {
    OrderDirection orderDirection = OrderDirection::asc;
    CursorDirection cursorDirection = CursorDirection::before;
    std::optional<QString> query;
    std::optional<QString> cursor;
    int limit = 100;
};
KELVARA_FIELDS(GetMessagesListRequest, orderDirection, cursorDirection, query, cursor, limit);

struct MarkMessagesAsReadRequest {
    int messageId = 0;
};
KELVARA_FIELDS(MarkMessagesAsReadRequest, messageId);

struct MuteChatUserRequest {
    QString userId;
    bool mute = false;
};
KELVARA_FIELDS(MuteChatUserRequest, userId, mute);

struct EmptyPayload {};
KELVARA_FIELDS(EmptyPayload);

struct GetMutedUsersRequest {
    EmptyPayload payload;
};
KELVARA_FIELDS(GetMutedUsersRequest, payload);

namespace chat_request {

#define KELVARA_DETAIL_REQUEST_CASE(Type, Payload, caseName, typeText)                             \
    struct Type {                                                                                  \
        Payload payload;                                                                           \
        QString type = QStringLiteral(typeText);                                                   \
    };                                                                                             \
    KELVARA_CASE(Type, "ChatMessageRequest", caseName, payload, type)

KELVARA_DETAIL_REQUEST_CASE(SendMessage, SendMessageRequest, "sendMessageRequest",
                            "sendMessageRequest");
KELVARA_DETAIL_REQUEST_CASE(UpdateMessage, UpdateMessageRequest, "updateMessageRequest",
                            "updateMessageRequest");
KELVARA_DETAIL_REQUEST_CASE(DeleteMessages, DeleteMessagesRequest, "deleteMessagesRequest",
                            "deleteMessagesRequest");
KELVARA_DETAIL_REQUEST_CASE(GetMessagesList, GetMessagesListRequest, "getMessagesListRequest",
                            "getMessagesListRequest");
KELVARA_DETAIL_REQUEST_CASE(MarkMessagesAsRead, MarkMessagesAsReadRequest,
                            "markMessagesAsReadRequest", "markMessagesAsReadRequest");
KELVARA_DETAIL_REQUEST_CASE(MuteChatUser, MuteChatUserRequest, "muteChatUserRequest",
                            "muteChatUserRequest");
KELVARA_DETAIL_REQUEST_CASE(GetMutedUsers, GetMutedUsersRequest, "getMutedUsersRequest",
                            "getMutedChatUsersRequest");
#undef KELVARA_DETAIL_REQUEST_CASE

struct UnSupported {};
KELVARA_CASE(UnSupported, "ChatMessageRequest", "unSupportedRequest");

} // namespace chat_request

using ChatMessageRequest =
    std::variant<chat_request::SendMessage, chat_request::UpdateMessage,
                 chat_request::DeleteMessages, chat_request::GetMessagesList,
                 chat_request::MarkMessagesAsRead, chat_request::MuteChatUser,
                 chat_request::GetMutedUsers, chat_request::UnSupported>;

} // namespace kelvara::models
