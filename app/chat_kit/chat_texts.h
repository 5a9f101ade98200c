#pragma once

#include "base/language.h"
#include "base/values/fields.h"

#include <QString>

namespace kelvara::chat_kit {

// The kit's own texts, in the window's language.
struct ChatKitTexts {
    QString attachHint;
    QString noMessagesText;
    QString fileHint;
    QString composerHint;
    QString sendHint;
    QString unreadBannerText;
    // What a reply preview says of a message without text of its own.
    QString audioKind;
    QString messageKind;
    QString photoKind;
    // The conversation pane's own words.
    QString copy;
    QString remove;
    QString systemMessageTitle;

    static const ChatKitTexts russian;
    static const ChatKitTexts english;
    static const ChatKitTexts &of(Language language)
    {
        return language == Language::ru ? russian : english;
    }
};
KELVARA_FIELDS(ChatKitTexts, attachHint, noMessagesText, fileHint, composerHint, sendHint,
               unreadBannerText, audioKind, messageKind, photoKind, copy, remove,
               systemMessageTitle);

} // namespace kelvara::chat_kit
