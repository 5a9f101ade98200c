/*
 * Builds the fallback look as a plain value: a local helper makes each text style, and styles that
 * should start out equal, such as body text and both captions, are made once and copied.
 */
#include "chat_kit/chat_view_theme.h"

namespace kelvara::chat_kit {
namespace {

// With no colour given the style's colour stays unset, which leaves it to the drawing code; the
// emoji and author name styles are made so.
ui::TextStyle style(qreal size, int weight, int lineHeight, std::optional<QColor> colour = {})
{
    ui::TextStyle made;
    made.size = size;
    made.weight = weight;
    made.lineHeight = lineHeight;
    made.color = colour;
    return made;
}

} // namespace

ChatViewTheme defaultChatViewTheme()
{
    const QColor text(0xFF010203);
    const QColor muted(0xFF646464);
    const auto body = style(14, 400, 20, text);
    // messageSpacing and bubbleWidthCap are not set here and keep their member defaults, 12 and
    // 440.
    ChatViewTheme theme;
    theme.mainColour = QColor(0xFFA23ADB);
    theme.secondColour = QColor(0xFFE6D9F2);
    theme.failureColour = QColor(0xFFFB4141);
    theme.sentBubble = QColor(0xFFE6D9F2);
    theme.receivedBubble = QColor(0xFFF3F3F3);
    theme.systemCard = QColor(0xFFF1EDF5);
    theme.bannerBackground = QColor(0xFFF1EDF5);
    theme.composerFill = QColor(0xFFF3F3F3);
    theme.composerTextStyle = body;
    theme.noMessagesStyle = style(16, 400, 22, muted);
    theme.dayHeaderStyle = style(12, 500, 16, muted);
    theme.bannerStyle = theme.dayHeaderStyle;
    theme.sentTextStyle = body;
    theme.receivedTextStyle = body;
    theme.sentCaptionStyle = style(12, 400, 16, muted);
    theme.receivedCaptionStyle = theme.sentCaptionStyle;
    theme.emojiTextStyle = style(40, 400, 48);
    theme.authorNameStyle = style(14, 600, 20);
    theme.systemTextStyle = style(13, 400, 18, text);
    return theme;
}

} // namespace kelvara::chat_kit
