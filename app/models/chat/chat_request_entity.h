#pragma once

#include "base/failures/failure.h"
#include "base/values/fields.h"
#include "models/chat/chat_entities.h"
#include "models/chat/chat_requests.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// What the chat holders ask of the chat channel, and how wire messages become the records
// they keep.
namespace kelvara::models {

namespace chat_request_entity {

struct SendMessage {
    std::optional<int> repliedMessageId;
    QString text;
    QList<MessageAttachmentEntity> attachments;
};
KELVARA_CASE(SendMessage, "ChatRequestEntity", "sendMessage", repliedMessageId, text, attachments);

struct UpdateMessage {
    int messageId = 0;
    std::optional<int> repliedMessageId;
    QString text;
    QList<MessageAttachmentEntity> attachments;
};
KELVARA_CASE(UpdateMessage, "ChatRequestEntity", "updateMessage", messageId, repliedMessageId, text,
             attachments);

struct DeleteMessages {
    QList<int> messageIds;
};
KELVARA_CASE(DeleteMessages, "ChatRequestEntity", "deleteMessages", messageIds);

struct GetMessagesList {
    OrderDirection orderDirection = OrderDirection::asc;
    CursorDirection cursorDirection = CursorDirection::before;
    std::optional<QString> query;
    std::optional<QString> cursor;
    int limit = 100;
};
KELVARA_CASE(GetMessagesList, "ChatRequestEntity", "getMessagesList", orderDirection,
             cursorDirection, query, cursor, limit);

struct MarkMessagesAsRead {
    int messageId = 0;
};
KELVARA_CASE(MarkMessagesAsRead, "ChatRequestEntity", "markMessagesAsRead", messageId);

struct MuteChatUser {
    QString userId;
    bool mute = false;
};
KELVARA_CASE(MuteChatUser, "ChatRequestEntity", "muteChatUser", userId, mute);

struct GetMutedUsers {};
KELVARA_CASE(GetMutedUsers, "ChatRequestEntity", "getMutedUsers");

} // namespace chat_request_entity

using ChatRequestEntity =
    std::variant<chat_request_entity::SendMessage, chat_request_entity::UpdateMessage,
                 chat_request_entity::DeleteMessages, chat_request_entity::GetMessagesList,
                 chat_request_entity::MarkMessagesAsRead, chat_request_entity::MuteChatUser,
                 chat_request_entity::GetMutedUsers>;

ChatMessageRequest encodeChatRequest(const ChatRequestEntity &request);

// Replies nested deeper than this are refused: each level is a recursion of every reader.
inline constexpr int kMaxReplyDepth = 64;

AuthorEntity authorEntityFromWire(const Author &author);
MessageAttachmentEntity attachmentEntityFromWire(const MessageAttachment &attachment);
MessageAttachment wireAttachmentFromEntity(const MessageAttachmentEntity &attachment);
// A failure for a message whose replies nest deeper than kMaxReplyDepth.
FailureOr<MessageEntity> messageEntityFromWire(const Message &message);

} // namespace kelvara::models
