#pragma once

#include "base/values/fields.h"
#include "models/chat/chat_kit_local_user.h"
#include "models/chat/chat_kit_message.h"
#include "models/chat/chat_kit_partial_text.h"
#include "models/common/handle.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

// Held by handle only: models see no further into the media platform.
namespace kelvara::platform::media {
class MediaRoom;
} // namespace kelvara::platform::media

// Events and state of the older in-meeting chat holder, which keeps chat kit messages.
namespace kelvara::models {

enum class RoomChatConnectionStatus { disconnected, connected };
KELVARA_ENUM(RoomChatConnectionStatus, disconnected, connected);

namespace chat_event {

struct Connect {
    Handle<platform::media::MediaRoom> room{};
};
KELVARA_CASE(Connect, "ChatBlocEvent", "connect", room);

// The composed text compares by identity: sending the same text twice is two events.
struct SendTextMessage {
    std::shared_ptr<const PartialText> message{};
    std::optional<ChatMessage> repliedMessage{};
};
KELVARA_CASE(SendTextMessage, "ChatBlocEvent", "sendTextMessage", message, repliedMessage);

struct HandlePreviewDataFetched {
    ChatMessage message{};
    LinkPreview previewData{};
};
KELVARA_CASE(HandlePreviewDataFetched, "ChatBlocEvent", "handlePreviewDataFetched", message,
             previewData);

struct UpdateMessageStatus {
    ChatMessage message{};
};
KELVARA_CASE(UpdateMessageStatus, "ChatBlocEvent", "updateMessageStatus", message);

struct SendImage {
    std::shared_ptr<const QString> textMessage{};
    QString imagePath{};
    std::optional<ChatMessage> repliedMessage{};
};
KELVARA_CASE(SendImage, "ChatBlocEvent", "sendImage", textMessage, imagePath, repliedMessage);

struct DeleteMessages {
    QStringList ids{};
};
KELVARA_CASE(DeleteMessages, "ChatBlocEvent", "deleteMessages", ids);

struct SelectMessage {
    QString id{};
    bool unselectAll = false;
};
KELVARA_CASE(SelectMessage, "ChatBlocEvent", "selectMessage", id, unselectAll);

} // namespace chat_event

using ChatBlocEvent =
    std::variant<chat_event::Connect, chat_event::SendTextMessage,
                 chat_event::HandlePreviewDataFetched, chat_event::UpdateMessageStatus,
                 chat_event::SendImage, chat_event::DeleteMessages, chat_event::SelectMessage>;

struct ChatBlocState {
    RoomChatConnectionStatus connectionStatus = RoomChatConnectionStatus::disconnected;
    QList<ChatMessage> messages{};
    ChatUser localUser = initialLocalChatUser();
    QString roomId{};
    QStringList selectedMessageIds{};
    int lastReadMessageId = 0;
};
KELVARA_FIELDS(ChatBlocState, connectionStatus, messages, localUser, roomId, selectedMessageIds,
               lastReadMessageId);

} // namespace kelvara::models
