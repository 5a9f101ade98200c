#pragma once

#include "models/chat/chat_kit_message.h"

#include <QList>
#include <QString>

namespace kelvara::chat {

// What the local participant may do in the compact room chat.
struct KitChatRights {
    bool isRoomOwner = false; // as recorded when the chat opened
    bool isModerator = false; // holds both moderateRoom and modifyPermissions
    bool ownsRoomNow = false; // the room's owner at this moment
    QString roomOwnerId;      // the current owner's identity
    QString localUserId;
};

enum class KitMessageMenuAction { copy, remove, select, reply };

// Toggling a message while a selection runs: the owner always; anyone their own messages; a
// moderator who is not the owner now.
[[nodiscard]] bool kitChatCanToggle(const KitChatRights &rights,
                                    const models::ChatMessage &message);

// Delete and select in a message's menu: the owner always; a moderator on messages not
// written by the owner; anyone on their own.
[[nodiscard]] bool kitChatCanManage(const KitChatRights &rights,
                                    const models::ChatMessage &message);

// The menu of one message, in its fixed order; copy only for a message with text.
[[nodiscard]] QList<KitMessageMenuAction>
kitMessageMenu(const KitChatRights &rights, const models::ChatMessage &message, bool hasText);

} // namespace kelvara::chat
