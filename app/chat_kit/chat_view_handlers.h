#pragma once

#include "models/chat/chat_kit_message.h"

#include <QPoint>
#include <QUrl>

#include <functional>

namespace kelvara::chat_kit {

// What a conversation hands back to its screen; any may be left empty.
struct ChatViewHandlers {
    // A tap on the list that no message took.
    std::function<void()> onListTap{};
    std::function<void(const models::ChatMessage &, bool mine)> onBubbleTap{};
    // Long and secondary presses carry the pointer's global position, for a menu there.
    std::function<void(const models::ChatMessage &, QPoint global, bool mine)> onBubbleLongPress{};
    std::function<void(const models::ChatMessage &, QPoint global, bool mine)>
        onBubbleSecondaryTap{};
    // More than a tenth of the bubble on screen, or no longer.
    std::function<void(const models::ChatMessage &, bool visible, bool mine)> onRowVisible{};
    // A message swiped to the left.
    std::function<void(const models::ChatMessage &)> replyTarget{};
    // A tapped web or e-mail address (http, https or mailto only).
    std::function<void(const QUrl &)> openLink{};
    // The quote of a replied message inside a bubble, with the message that holds it.
    std::function<void(const models::ChatMessage &)> onReplyTap{};
    // An answer button of a system message, by its index.
    std::function<void(const models::ChatMessage &, int action)> onSystemAction{};
};

} // namespace kelvara::chat_kit
