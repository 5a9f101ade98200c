#pragma once

#include "base/state/state_holder.h"
#include "models/chat/chat_bloc_new.h"

#include <QString>

namespace kelvara::chat {

// The text of the chat button's badge: the meeting chat's unread count by the badge's rules
// ("" for none, "99+" past 99), following the chat holder while both live.
class ChatUnreadText final : public StateHolder<QString, NoEvent> {
    Q_OBJECT
public:
    explicit ChatUnreadText(
        StateHolder<models::RoomChatState, models::RoomChatEvent, models::RoomChatEffect> &chat,
        QObject *parent = nullptr);
};

} // namespace kelvara::chat
