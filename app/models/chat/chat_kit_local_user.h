#pragma once

#include "models/chat/chat_kit_message.h"

namespace kelvara::models {

// The chat kit user a chat holder starts with, before the signed-in user is known.
[[nodiscard]] inline ChatUser initialLocalChatUser()
{
    ChatUser user;
    user.id = QStringLiteral("0");
    return user;
}

} // namespace kelvara::models
