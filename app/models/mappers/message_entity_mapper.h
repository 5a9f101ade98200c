#pragma once

#include "models/chat/chat_entities.h"
#include "models/chat/chat_wire_records.h"

#include <optional>

namespace kelvara::models {

// A received message as the chat screens hold it. With a last read message id, a message at
// or before it is marked seen.
MessageEntity toMessageEntity(const Message &message,
                              std::optional<int> lastReadMessageId = std::nullopt);

AuthorEntity toAuthorEntity(const Author &author);

} // namespace kelvara::models
