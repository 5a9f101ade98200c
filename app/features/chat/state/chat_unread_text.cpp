/*
 * Derives one number, the unread count, from the chat state and publishes its badge text each time
 * the watch callback hands that number over.
 */
#include "features/chat/state/chat_unread_text.h"

#include "features/chat/domain/chat_panel_rules.h"

namespace kelvara::chat {

ChatUnreadText::ChatUnreadText(
    StateHolder<models::RoomChatState, models::RoomChatEvent, models::RoomChatEffect> &chat,
    QObject *parent)
    : StateHolder(QString(), parent)
{
    chat.watch(
        this, [](const models::RoomChatState &state) { return unreadMessageCount(state); },
        [this](int count) { publish(unreadBadgeText(count)); });
}

} // namespace kelvara::chat
