#pragma once

#include "features/support/ui/support_screen_texts.h"
#include "models/chat/chat_kit_message.h"
#include "models/support/support_chat_values.h"

#include <QList>

#include <optional>

namespace kelvara::support {

// The conversation as shown (newest first): the server's messages with the greeting before a
// case, the operator notice after its first message, and "case closed" with a new greeting
// after the service's closing message. Notices are never sent or stored.
[[nodiscard]] QList<models::ChatMessage>
decorateSupportMessages(const models::SupportMessageList &messages,
                        const SupportScreenTexts &texts);

// The newest message already seen, unless it is the newest of all.
[[nodiscard]] std::optional<QString>
lastSeenSupportMessageId(const models::SupportMessageList &messages);

// A message's "type" in its metadata; empty when it has none.
[[nodiscard]] QString supportMessageKind(const models::ChatMessage &message);

} // namespace kelvara::support
