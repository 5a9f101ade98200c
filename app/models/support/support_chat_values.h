#pragma once

#include "base/failures/failure.h"
#include "base/values/fields.h"
#include "base/values/shared_list.h"
#include "models/chat/chat_kit_local_user.h"
#include "models/chat/chat_kit_message.h"
#include "models/chat/chat_kit_partial_text.h"
#include "models/support/support_socket_message.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

// Events and state of the support chat holder.
namespace kelvara::models {

enum class SupportChatConnectionStatus { connected, disconnected, error, loading };
KELVARA_ENUM(SupportChatConnectionStatus, connected, disconnected, error, loading);

// The staff member who answers the ticket, as the chat kit shows them.
using SupportAgent = ChatUser;
// The id of the open ticket, as the support frames carry it.
using TicketId = QString;

namespace support_chat_event {

struct OpenChat {
    QString userId{};
    QString userName{};
    QString userAvatarUrl{};
};
KELVARA_CASE(OpenChat, "SupportChatEvent", "openChat", userId, userName, userAvatarUrl);

struct CloseChat {
    int rating = 0;
};
KELVARA_CASE(CloseChat, "SupportChatEvent", "closeChat", rating);

// The composed message compares by identity: sending the same text twice is two events.
struct SendTextMessage {
    std::shared_ptr<const PartialText> message{};
    std::optional<ChatMessage> repliedMessage{};
};
KELVARA_CASE(SendTextMessage, "SupportChatEvent", "sendTextMessage", message, repliedMessage);

struct SendImageMessage {
    std::shared_ptr<const QString> textMessage{};
    QStringList paths{}; // local files
    std::optional<ChatMessage> repliedMessage{};
};
KELVARA_CASE(SendImageMessage, "SupportChatEvent", "sendImageMessage", textMessage, paths,
             repliedMessage);

struct HandlePreviewDataFetched {
    ChatMessage message{};
    LinkPreview previewData{};
};
KELVARA_CASE(HandlePreviewDataFetched, "SupportChatEvent", "handlePreviewDataFetched", message,
             previewData);

struct UpdateMessageStatus {
    QString messageId{};
};
KELVARA_CASE(UpdateMessageStatus, "SupportChatEvent", "updateMessageStatus", messageId);

struct ConfirmHelp {
    std::shared_ptr<const QString> message{};
    bool isSupportHelped = false;
};
KELVARA_CASE(ConfirmHelp, "SupportChatEvent", "confirmHelp", message, isSupportHelped);

struct FetchHistory {};
KELVARA_CASE(FetchHistory, "SupportChatEvent", "fetchHistory");

struct SelectMessage {
    QString id{};
    bool unselectAll = false;
};
KELVARA_CASE(SelectMessage, "SupportChatEvent", "selectMessage", id, unselectAll);

struct DeleteMessages {
    QStringList ids{};
};
KELVARA_CASE(DeleteMessages, "SupportChatEvent", "deleteMessages", ids);

struct CloseConnection {};
KELVARA_CASE(CloseConnection, "SupportChatEvent", "closeConnection");
struct GetFeatureFlags {};
KELVARA_CASE(GetFeatureFlags, "SupportChatEvent", "getFeatureFlags");

} // namespace support_chat_event

using SupportChatEvent =
    std::variant<support_chat_event::OpenChat, support_chat_event::CloseChat,
                 support_chat_event::SendTextMessage, support_chat_event::SendImageMessage,
                 support_chat_event::HandlePreviewDataFetched,
                 support_chat_event::UpdateMessageStatus, support_chat_event::ConfirmHelp,
                 support_chat_event::FetchHistory, support_chat_event::SelectMessage,
                 support_chat_event::DeleteMessages, support_chat_event::CloseConnection,
                 support_chat_event::GetFeatureFlags>;

// Support messages are looked up by the id the server gave them.
struct RemoteIdOf {
    const QString *operator()(const ChatMessage &message) const
    {
        return message.remoteId ? &*message.remoteId : nullptr;
    }
};
// Newest first, shared chunk by chunk, with a filter of the remote ids.
using SupportMessageList = values::SharedList<ChatMessage, RemoteIdOf>;

// The one shape of the support chat's state.
struct SupportChatState {
    SupportChatConnectionStatus connectionStatus = SupportChatConnectionStatus::disconnected;
    TicketStatus status = TicketStatus::closed;
    SupportMessageList messages{};
    std::optional<int> totalMessages{};
    ChatUser localUser = initialLocalChatUser();
    QStringList selectedMessageIds{};
    bool rateSupportAgent = false;
    bool loadingMoreMessages = false;
    std::optional<TicketId> ticketId{};
    std::optional<SupportAgent> supportAgent{};
    std::optional<Failure> failure{};
    QMap<QString, bool> featureFlagsMap{};
};
KELVARA_CASE(SupportChatState, "SupportChatState", "data", connectionStatus, status, messages,
             totalMessages, localUser, selectedMessageIds, rateSupportAgent, loadingMoreMessages,
             ticketId, supportAgent, failure, featureFlagsMap);

} // namespace kelvara::models
