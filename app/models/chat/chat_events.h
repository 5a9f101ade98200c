#pragma once

#include "base/failures/failure.h"
#include "base/values/fields.h"
#include "models/chat/chat_wire_records.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstddef>
#include <variant>

// Publications of a chat channel, told apart by their "type".
namespace kelvara::models {

namespace chat_event {

struct MessageCreated {
    Message message;
    QString type = QStringLiteral("messageCreated");
};
KELVARA_CASE(MessageCreated, "ChatMessageEvent", "messageCreated", message, type);

struct MessageUpdated {
    Message message;
    QString type = QStringLiteral("messageUpdated");
};
KELVARA_CASE(MessageUpdated, "ChatMessageEvent", "messageUpdated", message, type);

struct MessagesDeleted {
    QList<DeletedMessage> deletedMessages;
    QString type = QStringLiteral("messagesDeleted");
};
KELVARA_CASE(MessagesDeleted, "ChatMessageEvent", "messagesDeleted", deletedMessages, type);

struct ChatMemberMuted {
    ChatMemberMutedPayload payload;
    QString type = QStringLiteral("chatMemberMuted");
};
KELVARA_CASE(ChatMemberMuted, "ChatMessageEvent", "chatMemberMuted", payload, type);

struct UnSupported {};
KELVARA_CASE(UnSupported, "ChatMessageEvent", "unSupportedEvent");

} // namespace chat_event

using ChatMessageEvent =
    std::variant<chat_event::MessageCreated, chat_event::MessageUpdated,
                 chat_event::MessagesDeleted, chat_event::ChatMemberMuted, chat_event::UnSupported>;

// A publication {"type", "payload"} to its event; an unknown type is unSupportedEvent, a
// payload that does not fit its type is a failure (the frame is dropped by the caller).
FailureOr<ChatMessageEvent> decodeChatEvent(const Json &publication);
// The same from the frame's JSON text, read straight into the event. A frame whose buffer has
// values::kJsonTextPadding readable bytes past its end (`readableAfter`) is read where it is.
FailureOr<ChatMessageEvent> decodeChatEventText(QByteArrayView publication,
                                                std::size_t readableAfter = 0);

} // namespace kelvara::models
