#pragma once

#include "base/values/fields.h"

#include <QString>

namespace kelvara::chat {

// The compact room chat's own words beside the meeting chat's (domain/chat_texts.h).
struct KitRoomChatTexts {
    QString title;
    QString replyHint;
    QString writeToChat;

    static const KitRoomChatTexts russian;
    static const KitRoomChatTexts english;
};
KELVARA_FIELDS(KitRoomChatTexts, title, replyHint, writeToChat);

} // namespace kelvara::chat
