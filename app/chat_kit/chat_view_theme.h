#pragma once

#include "ui_kit/theme/text_style.h"

#include <QColor>
#include <QList>

namespace kelvara::chat_kit {

// The look of one conversation; the screen chooses every value.
struct ChatViewTheme {
    QColor mainColour;
    QColor secondColour;
    QColor failureColour;
    QColor sentBubble;
    QColor receivedBubble;
    QColor systemCard;
    QColor bannerBackground;
    QColor composerFill;
    ui::TextStyle composerTextStyle;
    ui::TextStyle noMessagesStyle;
    ui::TextStyle dayHeaderStyle;
    ui::TextStyle bannerStyle;
    ui::TextStyle sentTextStyle;
    ui::TextStyle receivedTextStyle;
    ui::TextStyle sentCaptionStyle;
    ui::TextStyle receivedCaptionStyle;
    ui::TextStyle emojiTextStyle;
    ui::TextStyle authorNameStyle;
    ui::TextStyle systemTextStyle;
    int messageSpacing = 12;
    int bubbleWidthCap = 440;
    friend bool operator==(const ChatViewTheme &, const ChatViewTheme &) = default;
};

// A light theme for screens and tests that set none.
ChatViewTheme defaultChatViewTheme();

} // namespace kelvara::chat_kit
