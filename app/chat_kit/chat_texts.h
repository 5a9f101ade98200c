#pragma once

#include "base/language.h"

#include <QString>

namespace kelvara::chat_kit {

// The kit's own texts, in the window's language.
struct ChatTexts {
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
    friend bool operator==(const ChatTexts &, const ChatTexts &) = default;

    static const ChatTexts russian;
    static const ChatTexts english;
    static const ChatTexts &of(Language language)
    {
        return language == Language::ru ? russian : english;
    }
};

} // namespace kelvara::chat_kit
