#pragma once

#include "base/values/fields.h"
#include "core/calls/request_status.h"
#include "models/chat/chat_entities.h"
#include "models/common/handle.h"
#include "platform/media/media_room.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <variant>

// Events, state and input effects of the in-meeting chat holder.
namespace kelvara::models {

enum class RoomChatConnectionStatusNew { disconnected, connecting, connected, failed };
KELVARA_ENUM(RoomChatConnectionStatusNew, disconnected, connecting, connected, failed);

enum class RoomChatType { roomChat, broadcastChat };
KELVARA_ENUM(RoomChatType, roomChat, broadcastChat);

namespace chat_bloc_event {

#define KELVARA_DETAIL_CHAT_EVENT(Type, caseName)                                                  \
    struct Type {};                                                                                \
    KELVARA_CASE(Type, "ChatBlocEventNew", caseName)

#define KELVARA_DETAIL_CHAT_MESSAGE_EVENT(Type, caseName, Message)                                 \
    struct Type {                                                                                  \
        Message message;                                                                           \
    };                                                                                             \
    KELVARA_CASE(Type, "ChatBlocEventNew", caseName, message)

struct Connect {
    Handle<platform::media::MediaRoom> room;
    bool isBroadcastEnabled = false;
};
KELVARA_CASE(Connect, "ChatBlocEventNew", "connect", room, isBroadcastEnabled);

struct SetAttachment {
    MessageAttachmentEntity attachment;
};
KELVARA_CASE(SetAttachment, "ChatBlocEventNew", "setAttachment", attachment);

KELVARA_DETAIL_CHAT_EVENT(PickAttachment, "pickAttachment");
KELVARA_DETAIL_CHAT_EVENT(CancelFileUpload, "cancelFileUpload");
KELVARA_DETAIL_CHAT_MESSAGE_EVENT(SetRepliedMessage, "setRepliedMessage",
                                  std::optional<MessageEntity>);
KELVARA_DETAIL_CHAT_MESSAGE_EVENT(SetEditingMessage, "setEditingMessage",
                                  std::optional<MessageEntity>);
KELVARA_DETAIL_CHAT_EVENT(DeleteSelectedMessages, "deleteSelectedMessages");
KELVARA_DETAIL_CHAT_MESSAGE_EVENT(SelectMessage, "selectMessage", MessageEntity);
KELVARA_DETAIL_CHAT_MESSAGE_EVENT(DownloadFile, "downloadFile", MessageEntity);
KELVARA_DETAIL_CHAT_EVENT(DisableSelectMode, "disableSelectMode");
KELVARA_DETAIL_CHAT_MESSAGE_EVENT(EnableSelectMode, "enableSelectMode", MessageEntity);

struct ToggleMuteUser {
    AuthorEntity author;
    bool mute = false;
};
KELVARA_CASE(ToggleMuteUser, "ChatBlocEventNew", "toggleMuteUser", author, mute);

struct SendMessage {
    QString text;
};
KELVARA_CASE(SendMessage, "ChatBlocEventNew", "sendMessage", text);

struct SearchMessage {
    QString query;
};
KELVARA_CASE(SearchMessage, "ChatBlocEventNew", "searchMessage", query);

KELVARA_DETAIL_CHAT_MESSAGE_EVENT(MessageVisibilityChanged, "messageVisibilityChanged",
                                  MessageEntity);
KELVARA_DETAIL_CHAT_EVENT(ToggleSearchMode, "toggleSearchMode");

struct DeleteMessages {
    QList<int> ids;
};
KELVARA_CASE(DeleteMessages, "ChatBlocEventNew", "deleteMessages", ids);

#undef KELVARA_DETAIL_CHAT_EVENT
#undef KELVARA_DETAIL_CHAT_MESSAGE_EVENT

} // namespace chat_bloc_event

using ChatBlocEventNew =
    std::variant<chat_bloc_event::Connect, chat_bloc_event::SetAttachment,
                 chat_bloc_event::PickAttachment, chat_bloc_event::CancelFileUpload,
                 chat_bloc_event::SetRepliedMessage, chat_bloc_event::SetEditingMessage,
                 chat_bloc_event::DeleteSelectedMessages, chat_bloc_event::SelectMessage,
                 chat_bloc_event::DownloadFile, chat_bloc_event::DisableSelectMode,
                 chat_bloc_event::EnableSelectMode, chat_bloc_event::ToggleMuteUser,
                 chat_bloc_event::SendMessage, chat_bloc_event::SearchMessage,
                 chat_bloc_event::MessageVisibilityChanged, chat_bloc_event::ToggleSearchMode,
                 chat_bloc_event::DeleteMessages>;

struct ChatBlocStateNew {
    QString roomId;
    RoomChatConnectionStatusNew connectionStatus = RoomChatConnectionStatusNew::disconnected;
    QList<MessageEntity> messages;
    std::optional<MessageEntity> repliedMessage;
    AuthorEntity localUser;
    QSet<int> selectedMessageIds;
    QSet<QString> mutedUsersIds;
    bool isSearchEnabled = false;
    bool isSelectModeEnabled = false;
    RoomChatType chatType = RoomChatType::roomChat;
    QList<MessageEntity> searchResultMessages;
    int lastReadMessageId = 0;
    QString searchQuery;
    std::optional<MessageAttachmentEntity> attachment;
    std::optional<MessageEntity> editingMessage;
    std::optional<MessageEntity> originalEditingMessage;
    RequestStatus uploadAttachmentStatus = RequestInitial{};
    std::optional<Failure> failure;
};
KELVARA_FIELDS(ChatBlocStateNew, roomId, connectionStatus, messages, repliedMessage, localUser,
               selectedMessageIds, mutedUsersIds, isSearchEnabled, isSelectModeEnabled, chatType,
               searchResultMessages, lastReadMessageId, searchQuery, attachment, editingMessage,
               originalEditingMessage, uploadAttachmentStatus, failure);

namespace room_chat_effect {

struct ResetTextField {};
KELVARA_CASE(ResetTextField, "RoomChatEffect", "resetTextFieldEffect");

struct RequestInputFocus {};
KELVARA_CASE(RequestInputFocus, "RoomChatEffect", "requestInputFocus");

struct SetInputText {
    QString text;
};
KELVARA_CASE(SetInputText, "RoomChatEffect", "setInputText", text);

} // namespace room_chat_effect

using RoomChatEffect =
    std::variant<room_chat_effect::ResetTextField, room_chat_effect::RequestInputFocus,
                 room_chat_effect::SetInputText>;

} // namespace kelvara::models
