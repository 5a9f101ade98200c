#include "features/chat/ui/kit_room_chat_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::chat {

const KitRoomChatTexts KitRoomChatTexts::russian{
    .title = u"Чат встречи"_s,
    .replyHint = u"Введите сообщение"_s,
};

const KitRoomChatTexts KitRoomChatTexts::english{
    .title = u"Room chat"_s,
    .replyHint = u"Enter your message"_s,
};

} // namespace kelvara::chat
