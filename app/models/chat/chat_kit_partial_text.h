#pragma once

#include "base/values/fields.h"
#include "models/chat/chat_kit_message.h"

#include <QString>

#include <optional>

namespace kelvara::models {

// What the chat kit's composer hands over when the user sends: the typed text and the link
// preview found in it, if any.
struct PartialText {
    std::optional<LinkPreview> previewData{};
    QString text{};
};
KELVARA_FIELDS(PartialText, previewData, text);

} // namespace kelvara::models
