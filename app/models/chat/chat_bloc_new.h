#pragma once

#include "base/values/fields.h"
#include "base/values/shared_list.h"
#include "core/calls/request_status.h"
#include "models/chat/chat_entities.h"
#include "models/common/handle.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <variant>

// Held by handle only: models see no further into the media platform.
namespace kelvara::platform::media {
class MediaRoom;
} // namespace kelvara::platform::media

// Events, state and input effects of the in-meeting chat holder.
namespace kelvara::models {

enum class ChatConnectionStatus { disconnected, connecting, connected, failed };
KELVARA_ENUM_AS(ChatConnectionStatus, "RoomChatConnectionStatusNew", disconnected, connecting,
                connected, failed);

enum class RoomChatType { roomChat, broadcastChat };
KELVARA_ENUM(RoomChatType, roomChat, broadcastChat);

namespace chat_bloc_event {

struct Connect {
    Handle<platform::media::MediaRoom> room;
    bool isBroadcastEnabled = false;
};
KELVARA_CASE(Connect, "ChatBlocEventNew", "connect", room, isBroadcastEnabled);

struct SetAttachment {
    MessageAttachmentEntity attachment;
};
KELVARA_CASE(SetAttachment, "ChatBlocEventNew", "setAttachment", attachment);

struct PickAttachment {};
KELVARA_CASE(PickAttachment, "ChatBlocEventNew", "pickAttachment");
struct CancelFileUpload {};
KELVARA_CASE(CancelFileUpload, "ChatBlocEventNew", "cancelFileUpload");
struct SetRepliedMessage {
    std::optional<MessageEntity> message;
};
KELVARA_CASE(SetRepliedMessage, "ChatBlocEventNew", "setRepliedMessage", message);
struct SetEditingMessage {
    std::optional<MessageEntity> message;
};
KELVARA_CASE(SetEditingMessage, "ChatBlocEventNew", "setEditingMessage", message);
struct DeleteSelectedMessages {};
KELVARA_CASE(DeleteSelectedMessages, "ChatBlocEventNew", "deleteSelectedMessages");
struct SelectMessage {
    MessageEntity message;
};
KELVARA_CASE(SelectMessage, "ChatBlocEventNew", "selectMessage", message);
struct DownloadFile {
    MessageEntity message;
};
KELVARA_CASE(DownloadFile, "ChatBlocEventNew", "downloadFile", message);
struct DisableSelectMode {};
KELVARA_CASE(DisableSelectMode, "ChatBlocEventNew", "disableSelectMode");
struct EnableSelectMode {
    MessageEntity message;
};
KELVARA_CASE(EnableSelectMode, "ChatBlocEventNew", "enableSelectMode", message);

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

struct MessageVisibilityChanged {
    MessageEntity message;
};
KELVARA_CASE(MessageVisibilityChanged, "ChatBlocEventNew", "messageVisibilityChanged", message);
struct ToggleSearchMode {};
KELVARA_CASE(ToggleSearchMode, "ChatBlocEventNew", "toggleSearchMode");

struct DeleteMessages {
    QList<int> ids;
};
KELVARA_CASE(DeleteMessages, "ChatBlocEventNew", "deleteMessages", ids);

} // namespace chat_bloc_event

using RoomChatEvent =
    std::variant<chat_bloc_event::Connect, chat_bloc_event::SetAttachment,
                 chat_bloc_event::PickAttachment, chat_bloc_event::CancelFileUpload,
                 chat_bloc_event::SetRepliedMessage, chat_bloc_event::SetEditingMessage,
                 chat_bloc_event::DeleteSelectedMessages, chat_bloc_event::SelectMessage,
                 chat_bloc_event::DownloadFile, chat_bloc_event::DisableSelectMode,
                 chat_bloc_event::EnableSelectMode, chat_bloc_event::ToggleMuteUser,
                 chat_bloc_event::SendMessage, chat_bloc_event::SearchMessage,
                 chat_bloc_event::MessageVisibilityChanged, chat_bloc_event::ToggleSearchMode,
                 chat_bloc_event::DeleteMessages>;

// The shown messages in id order: a state's copies share them, chunk by chunk.
using MessageList = values::SharedList<MessageEntity>;

struct RoomChatState {
    QString roomId;
    ChatConnectionStatus connectionStatus = ChatConnectionStatus::disconnected;
    MessageList messages;
    std::optional<MessageEntity> repliedMessage;
    AuthorEntity localUser;
    QSet<int> selectedMessageIds;
    QSet<QString> mutedUsersIds;
    bool isSearchEnabled = false;
    bool isSelectModeEnabled = false;
    RoomChatType chatType = RoomChatType::roomChat;
    MessageList searchResultMessages;
    int lastReadMessageId = 0;
    QString searchQuery;
    std::optional<MessageAttachmentEntity> attachment;
    std::optional<MessageEntity> editingMessage;
    std::optional<MessageEntity> originalEditingMessage;
    RequestStatus uploadAttachmentStatus = RequestInitial{};
    std::optional<Failure> failure;
};
KELVARA_FIELDS_AS(RoomChatState, "ChatBlocStateNew", roomId, connectionStatus, messages,
                  repliedMessage, localUser, selectedMessageIds, mutedUsersIds, isSearchEnabled,
                  isSelectModeEnabled, chatType, searchResultMessages, lastReadMessageId,
                  searchQuery, attachment, editingMessage, originalEditingMessage,
                  uploadAttachmentStatus, failure);

namespace room_chat_effect {

struct ResetTextField {};
KELVARA_CASE(ResetTextField, "RoomChatEffect", "resetTextFieldEffect");

struct RequestInputFocus {};
KELVARA_CASE(RequestInputFocus, "RoomChatEffect", "requestInputFocus");

struct SetInputText {
    QString text;
};
KELVARA_CASE(SetInputText, "RoomChatEffect", "setInputText", text);

// A step the person asked for did not happen (the chat did not open, a message did not go
// out): the panel shows the failure's text.
struct ShowFailure {
    Failure failure;
};
KELVARA_CASE(ShowFailure, "RoomChatEffect", "showFailure", failure);

} // namespace room_chat_effect

using RoomChatEffect =
    std::variant<room_chat_effect::ResetTextField, room_chat_effect::RequestInputFocus,
                 room_chat_effect::SetInputText, room_chat_effect::ShowFailure>;

} // namespace kelvara::models
