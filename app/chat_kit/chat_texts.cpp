/*
 * Holds the two complete sets of the kit's own texts, from which ChatKitTexts::of() picks one by
 * language.
 */
#include "chat_kit/chat_texts.h"

using namespace Qt::StringLiterals;

namespace kelvara::chat_kit {

// The initialisers must follow the order in which the struct declares its fields. A field left out
// is an empty string, so a new one needs its text in both sets.
const ChatKitTexts ChatKitTexts::russian{
    .attachHint = u"Отправить медиа"_s,
    .noMessagesText = u"Пока что у вас нет сообщений"_s,
    .fileHint = u"Файл"_s,
    .composerHint = u"Сообщение"_s,
    .sendHint = u"Отправить"_s,
    .unreadBannerText = u"Непрочитанные сообщения"_s,
    .audioKind = u"Аудио"_s,
    .messageKind = u"Сообщение"_s,
    .photoKind = u"Фотография"_s,
    .copy = u"Копировать"_s,
    .remove = u"Удалить"_s,
    .systemMessageTitle = u"Системное сообщение"_s,
};

// of() returns this set for every language other than ru.
const ChatKitTexts ChatKitTexts::english{
    .attachHint = u"Send media"_s,
    .noMessagesText = u"No messages here yet"_s,
    .fileHint = u"File"_s,
    .composerHint = u"Message"_s,
    .sendHint = u"Send"_s,
    .unreadBannerText = u"Unread messages"_s,
    .audioKind = u"Audio"_s,
    .messageKind = u"Message"_s,
    .photoKind = u"Photo"_s,
    .copy = u"Copy"_s,
    .remove = u"Delete"_s,
    .systemMessageTitle = u"System Message"_s,
};

} // namespace kelvara::chat_kit
