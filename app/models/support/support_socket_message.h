#pragma once

#include "base/values/fields.h"
#include "models/chat/chat_kit_message.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

// Frames the support-chat server sends, decoded and in domain form.
namespace kelvara::models {

// In the order of the frame kinds' indices.
enum class SupportSocketMessageKind {
    sendMessageResponse,
    getMessagesListResponse,
    changeMessageStatusResponse,
    deleteMessagesResponse,
    changeTicketStatusResponse,
    sendLogResponse,
    getFeatureFlagsResponse,
    onNewMessageNotification,
    onMessageUpdatedNotification,
    onMessageStatusChangedNotification,
    onMessagesDeletedNotification,
    onTicketStatusChangedNotification,
    onLogSendNotification,
    onFeatureFlagsChangedNotification,
    errorMessageResponse,
};
KELVARA_ENUM_AS(SupportSocketMessageKind, "EventResponseTypeEnum", sendMessageResponse,
                getMessagesListResponse, changeMessageStatusResponse, deleteMessagesResponse,
                changeTicketStatusResponse, sendLogResponse, getFeatureFlagsResponse,
                onNewMessageNotification, onMessageUpdatedNotification,
                onMessageStatusChangedNotification, onMessagesDeletedNotification,
                onTicketStatusChangedNotification, onLogSendNotification,
                onFeatureFlagsChangedNotification, errorMessageResponse);

enum class TicketStatus { open, pendingClosed, closed, canceled };
KELVARA_ENUM(TicketStatus, open, pendingClosed, closed, canceled);
KELVARA_ENUM_WIRE(TicketStatus, open, "open", pendingClosed, "pending-closed", closed, "closed",
                  canceled, "canceled");

struct SupportFeatureFlag {
    QString name;
    bool meaning = false; // the flag's value
};
KELVARA_FIELDS(SupportFeatureFlag, name, meaning);

namespace support_payload {

// The kinds whose payload is not read.
struct None {};
KELVARA_CASE(None, "SupportSocketPayload", "none");

// sendMessageResponse and onNewMessageNotification.
struct Message {
    ChatMessage message;
};
KELVARA_CASE(Message, "SupportSocketPayload", "message", message);

struct MessagesList {
    int total = 0;
    QList<ChatMessage> list; // newest first
};
KELVARA_CASE(MessagesList, "SupportSocketPayload", "messagesList", total, list);

struct TicketStatusChanged {
    TicketStatus status = TicketStatus::open;
};
KELVARA_CASE(TicketStatusChanged, "SupportSocketPayload", "ticketStatusChanged", status);

// getFeatureFlagsResponse and onFeatureFlagsChangedNotification.
struct FeatureFlags {
    QList<SupportFeatureFlag> features;
};
KELVARA_CASE(FeatureFlags, "SupportSocketPayload", "featureFlags", features);

struct MessageStatusChanged {
    QString messageId; // a remote id
    ChatMessageStatus status = ChatMessageStatus::sent;
};
KELVARA_CASE(MessageStatusChanged, "SupportSocketPayload", "messageStatusChanged", messageId,
             status);

struct MessagesDeleted {
    QStringList messagesIds; // remote ids
};
KELVARA_CASE(MessagesDeleted, "SupportSocketPayload", "messagesDeleted", messagesIds);

struct TicketStatusNotification {
    QString ticketId;
    TicketStatus status = TicketStatus::open;
};
KELVARA_CASE(TicketStatusNotification, "SupportSocketPayload", "ticketStatusNotification", ticketId,
             status);

struct ErrorMessage {
    int code = 0;
    QString reason;
};
KELVARA_CASE(ErrorMessage, "SupportSocketPayload", "errorMessage", code, reason);

} // namespace support_payload

using SupportSocketPayload =
    std::variant<support_payload::None, support_payload::Message, support_payload::MessagesList,
                 support_payload::TicketStatusChanged, support_payload::FeatureFlags,
                 support_payload::MessageStatusChanged, support_payload::MessagesDeleted,
                 support_payload::TicketStatusNotification, support_payload::ErrorMessage>;

// A frame as read from the socket.
struct SupportSocketMessageModel {
    SupportSocketMessageKind kind = SupportSocketMessageKind::sendLogResponse;
    SupportSocketPayload payload;
};
KELVARA_FIELDS(SupportSocketMessageModel, kind, payload);

// A frame as the support chat holds it.
struct SupportSocketMessage {
    SupportSocketMessageKind kind = SupportSocketMessageKind::sendLogResponse;
    SupportSocketPayload payload;
};
KELVARA_FIELDS(SupportSocketMessage, kind, payload);

} // namespace kelvara::models
