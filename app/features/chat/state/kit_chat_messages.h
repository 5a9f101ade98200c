#pragma once

#include "models/chat/chat_entities.h"
#include "models/chat/chat_kit_message.h"

#include <optional>

namespace kelvara::chat {

// A chat entity as the kit shows it: an image attachment as an image message, anything else
// as its text (other attachments are not shown). The creation time is read as milliseconds or
// as an ISO date, none when it is neither.
[[nodiscard]] models::ChatMessage kitMessageOf(const models::MessageEntity &entity);

// A kit id as the server's message id: decimal text only.
[[nodiscard]] std::optional<int> serverIdOf(const QString &id);

} // namespace kelvara::chat
