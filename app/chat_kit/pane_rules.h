#pragma once

#include "models/chat/chat_kit_message.h"

#include <QList>
#include <QString>

#include <optional>

namespace kelvara::chat_kit {

// Others' messages not seen yet (system ones aside): none for 0, "99+" from 100 on.
[[nodiscard]] std::optional<QString> unreadBadgeText(const QList<models::ChatMessage> &messages,
                                                     const models::ChatUser &user);

// What a copy puts on the clipboard: one message's text alone; several oldest first, each
// "First, [dd.MM.yyyy HH:mm]", a line break and the text, a blank line between them.
[[nodiscard]] QString messagesCopyText(QList<models::ChatMessage> messages);

// The text a message carries: a text message's, an image's caption; empty otherwise.
[[nodiscard]] QString messageText(const models::ChatMessage &message);

} // namespace kelvara::chat_kit
