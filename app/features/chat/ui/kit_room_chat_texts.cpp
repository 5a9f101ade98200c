/*
 * Defines the Russian and English wording as constants; a field added to the struct needs a value
 * in both, or stays empty there.
 */
#include "features/chat/ui/kit_room_chat_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::chat {

const KitRoomChatTexts KitRoomChatTexts::russian{
    .title = u"Чат встречи"_s,
    .replyHint = u"Введите сообщение"_s,
    .writeToChat = u"Написать в чат"_s,
};

const KitRoomChatTexts KitRoomChatTexts::english{
    .title = u"Room chat"_s,
    .replyHint = u"Enter your message"_s,
    .writeToChat = u"Write to chat"_s,
};

} // namespace kelvara::chat
