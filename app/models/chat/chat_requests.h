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

struct SendMessage {
    SendMessageRequest payload;
    QString type = QStringLiteral("sendMessageRequest");
};
KELVARA_CASE(SendMessage, "ChatMessageRequest", "sendMessageRequest", payload, type);
struct UpdateMessage {
    UpdateMessageRequest payload;
    QString type = QStringLiteral("updateMessageRequest");
};
KELVARA_CASE(UpdateMessage, "ChatMessageRequest", "updateMessageRequest", payload, type);
struct DeleteMessages {
    DeleteMessagesRequest payload;
    QString type = QStringLiteral("deleteMessagesRequest");
};
KELVARA_CASE(DeleteMessages, "ChatMessageRequest", "deleteMessagesRequest", payload, type);
struct GetMessagesList {
    GetMessagesListRequest payload;
    QString type = QStringLiteral("getMessagesListRequest");
};
KELVARA_CASE(GetMessagesList, "ChatMessageRequest", "getMessagesListRequest", payload, type);
struct MarkMessagesAsRead {
    MarkMessagesAsReadRequest payload;
    QString type = QStringLiteral("markMessagesAsReadRequest");
};
KELVARA_CASE(MarkMessagesAsRead, "ChatMessageRequest", "markMessagesAsReadRequest", payload, type);
struct MuteChatUser {
    MuteChatUserRequest payload;
    QString type = QStringLiteral("muteChatUserRequest");
};
KELVARA_CASE(MuteChatUser, "ChatMessageRequest", "muteChatUserRequest", payload, type);
struct GetMutedUsers {
    GetMutedUsersRequest payload;
    QString type = QStringLiteral("getMutedChatUsersRequest");
};
KELVARA_CASE(GetMutedUsers, "ChatMessageRequest", "getMutedUsersRequest", payload, type);

struct UnSupported {};
KELVARA_CASE(UnSupported, "ChatMessageRequest", "unSupportedRequest");

} // namespace chat_request

using ChatMessageRequest =
    std::variant<chat_request::SendMessage, chat_request::UpdateMessage,
                 chat_request::DeleteMessages, chat_request::GetMessagesList,
                 chat_request::MarkMessagesAsRead, chat_request::MuteChatUser,
                 chat_request::GetMutedUsers, chat_request::UnSupported>;

} // namespace kelvara::models
