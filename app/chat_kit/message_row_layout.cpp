/*
 * Turns one message and a list width into the rectangles and laid-out text of its row, measured
 * from the row's top-left corner. System messages take a short route of their own, as answer
 * buttons or a centred card. Other messages are stacked downwards inside the bubble first and
 * moved sideways at the end, because the bubble's left edge depends on the widest part. linkAt and
 * actionAt then answer taps from the same stored geometry.
 */
#include "chat_kit/message_row_layout.h"

#include "base/values/overloaded.h"
#include "chat_kit/author_line.h"

#include <QFontMetrics>
#include <QLocale>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using kelvara::models::ChatMessage;

namespace kelvara::chat_kit {
namespace {

constexpr int kImageMaxWidth = 240;
constexpr int kImageDefaultHeight = 180;
constexpr int kThumbnail = 64;
constexpr int kCardPicture = 48;
constexpr int kFileIcon = 40;
constexpr int kReplyHeight = 40;
constexpr int kSystemPadding = 8;
constexpr int kSystemAround = 12;
constexpr int kSystemCardMax = 300;
constexpr int kActionHeight = 56;
constexpr int kActionSpacing = 4;
constexpr int kActionsAround = 8;

std::shared_ptr<QTextLayout> layOut(const MessageText &text, const QFont &font, int width,
                                    int lineHeight)
{
    // QTextLayout breaks lines only at the line separator, never at '\n'.
    QString shown = text.text;
    // Swaps one character for one, so the positions held in the formats and links still fit.
    shown.replace(u'\n', QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(shown, font);
    layout->setFormats(QList<QTextLayout::FormatRange>(text.formats));
    QTextOption option;
    // Breaks inside a word when it is too long for a line, such as a long web address.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, y});
        y += std::max<qreal>(line.height(), lineHeight);
    }
    layout->endLayout();
    return layout;
}

int naturalWidth(const QTextLayout &layout)
{
    qreal widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    return int(std::ceil(widest));
}

int layoutHeight(const QTextLayout &layout)
{
    if (layout.lineCount() == 0)
        return 0;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return int(std::ceil(last.y() + last.height()));
}

} // namespace

// An image is quoted by its caption, or by the photo text when that is missing or empty. Kinds
// without a case here, system messages among them, get the general message text. Line breaks and
// runs of spaces become single spaces.
QString replyExcerpt(const ChatMessage &message, const ChatKitTexts &texts)
{
    return std::visit(overloaded{
                          [](const models::ChatTextMessage &text) { return text.text; },
                          [&](const models::ChatImageMessage &image) {
                              return image.text && !image.text->isEmpty() ? *image.text
                                                                          : texts.photoKind;
                          },
                          [&](const models::ChatFileMessage &) { return texts.fileHint; },
                          [&](const models::ChatAudioMessage &) { return texts.audioKind; },
                          [&](const auto &) { return texts.messageKind; },
                      },
                      message.content)
        .simplified();
}

QString formatFileSize(qint64 bytes)
{
    // Zero and negative sizes end here, as the logarithm below has no usable value for them.
    if (bytes < 1)
        return QStringLiteral("0 B");
    static const char *const units[] = {"B", "kB", "MB", "GB", "TB", "PB", "EB"};
    // The power of 1024 picks the unit: 1536 gives 1.06, rounded down to 1, so the value is 1.5
    // and the text "1.50 kB".
    const int unit = std::min(int(std::floor(std::log(double(bytes)) / std::log(1024.0))), 6);
    const double value = double(bytes) / std::pow(1024.0, unit);
    return QString::number(value, 'f', 2) + u' ' + QLatin1StringView(units[unit]);
}

// A list 400 wide allows 312 for the user's own messages and 288 for others; at 1000 both shares
// exceed a cap of 440, which then decides.
int messageWidthFor(int listWidth, bool mine, int cap)
{
    return int(std::floor(std::min(listWidth * (mine ? 0.78 : 0.72), qreal(cap))));
}

std::optional<QUrl> MessageRowLayout::linkAt(QPoint point) const
{
    if (!textLayout)
        return std::nullopt;
    const QPointF local = QPointF(point) - textOrigin;
    for (int i = 0; i < textLayout->lineCount(); ++i) {
        const QTextLine line = textLayout->lineAt(i);
        // Extra space that lineHeight adds below a line belongs to no line, so a point there finds
        // no link.
        if (local.y() < line.y() || local.y() >= line.y() + line.height())
            continue;
        // The empty room after a short line is not part of a link that ends the line.
        if (local.x() < 0 || local.x() > line.naturalTextWidth())
            return std::nullopt;
        // Asks for the character under the point; the nearest gap between characters would put the
        // right half of a link's last letter outside it.
        const int at = line.xToCursor(local.x(), QTextLine::CursorOnCharacter);
        for (const auto &link : text.links) {
            if (at >= link.start && at < link.start + link.length)
                return link.url;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

// The index is also the answer's place in systemLook.actions, since the rectangles are added in
// that order; -1 means no button was hit.
int MessageRowLayout::actionAt(QPoint point) const
{
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i].contains(point))
            return i;
    }
    return -1;
}

// The result holds only for this width, theme, font and set of texts; a change to one of them
// needs a new layout.
MessageRowLayout layoutMessageRow(const MessageItem &entry, bool mine, int listWidth,
                                  const ChatViewTheme &theme, const ChatKitTexts &texts,
                                  const QFont &baseFont, const SystemMessageLook &systemLook,
                                  bool imagesAsCards)
{
    MessageRowLayout row;
    const ChatMessage &message = entry.message;
    row.mine = mine;

    if (const auto *system = std::get_if<models::ChatSystemMessage>(&message.content)) {
        row.system = true;
        row.systemLook = systemLook;
        const QFont font = theme.systemTextStyle.font(baseFont);
        if (!systemLook.actions.isEmpty()) {
            // Answer buttons in the message's place, stacked at the right edge.
            const QFontMetrics metrics(font);
            int y = kActionsAround;
            for (const auto &label : systemLook.actions) {
                const int width = std::min(listWidth - 2 * MessageRowLayout::kSidePadding,
                                           metrics.horizontalAdvance(label) + 48);
                row.actions.append(QRect(listWidth - MessageRowLayout::kSidePadding - width, y,
                                         width, kActionHeight));
                y += kActionHeight + kActionSpacing;
            }
            // Takes back the spacing after the last button: two buttons start at 8 and 68, y ends
            // at 128, and the row is 132 high. The text is not laid out on this route, so
            // textLayout stays null.
            row.height = y - kActionSpacing + kActionsAround;
            return row;
        }
        const int cardMax =
            std::min(kSystemCardMax, listWidth - 2 * MessageRowLayout::kSidePadding);
        const int inner = std::max(40, cardMax - 2 * kSystemPadding);
        // Filled in directly, without formatMessageText, so a system text has no links or formats.
        row.text = MessageText{system->text, {}, {}, false};
        row.textLayout = layOut(row.text, font, inner, theme.systemTextStyle.lineHeight);
        int textWidth = naturalWidth(*row.textLayout);
        int titleHeight = 0;
        if (!systemLook.title.isEmpty()) {
            const QFontMetrics metrics(theme.authorNameStyle.font(baseFont));
            // A title longer than the text widens the card, but not past the width the text was
            // wrapped to.
            textWidth = std::max(textWidth,
                                 std::min(inner, metrics.horizontalAdvance(systemLook.title) + 2));
            // Includes the 4 pixel gap, so the card's height and the text's origin both move by
            // the same amount.
            titleHeight = theme.authorNameStyle.lineHeight + 4;
        }
        const int cardWidth = textWidth + 2 * kSystemPadding;
        const int cardHeight = titleHeight + layoutHeight(*row.textLayout) + 2 * kSystemPadding;
        row.bubble = QRect((listWidth - cardWidth) / 2, kSystemAround, cardWidth, cardHeight);
        if (titleHeight > 0)
            row.systemTitle =
                QRect(row.bubble.left() + kSystemPadding, row.bubble.top() + kSystemPadding,
                      textWidth, theme.authorNameStyle.lineHeight);
        row.textOrigin = QPointF(row.bubble.left() + kSystemPadding,
                                 row.bubble.top() + kSystemPadding + titleHeight);
        row.height = cardHeight + 2 * kSystemAround;
        return row;
    }

    const int maxWidth = messageWidthFor(listWidth, mine, theme.bubbleWidthCap);
    const int inner = std::max(24, maxWidth - 2 * MessageRowLayout::kBubblePadding);
    int contentWidth = 0;
    // The bubble starts at the row's top, so y is already a row position and only x has to be
    // moved later.
    int y = MessageRowLayout::kBubblePadding;
    QRect nameRect;
    // Only text messages show a name; showName has no effect on images and files.
    if (entry.showName && message.type() == models::ChatMessageType::text) {
        row.authorName = authorFullName(message.author.firstName, message.author.lastName);
        if (!row.authorName.isEmpty()) {
            const QFontMetrics metrics(theme.authorNameStyle.font(baseFont));
            // Metrics of a painter's device can differ by a pixel: leave the line its room.
            const int width = std::min(inner, metrics.horizontalAdvance(row.authorName) + 2);
            nameRect = QRect(0, y, inner, theme.authorNameStyle.lineHeight);
            contentWidth = std::max(contentWidth, width);
            y += nameRect.height() + 6;
        }
    }
    QRect replyRect;
    if (message.repliedMessage) {
        row.replyAuthor = authorFullName(message.repliedMessage->author.firstName,
                                         message.repliedMessage->author.lastName);
        row.replyText = replyExcerpt(*message.repliedMessage, texts);
        replyRect = QRect(0, y, inner, kReplyHeight);
        // Gives the quote 160 pixels even above a one-word answer; a longer quote does not widen
        // the bubble further.
        contentWidth = std::max(contentWidth, std::min(inner, 160));
        y += kReplyHeight + 6;
    }

    QRect imageRect;
    QRect iconRect;
    QRect fileRect;
    QString text;
    std::visit(overloaded{
                   [&](const models::ChatTextMessage &textMessage) { text = textMessage.text; },
                   [&](const models::ChatImageMessage &image) {
                       if (imagesAsCards) {
                           // A small picture and the file's name in one line.
                           imageRect = QRect(0, y, kCardPicture, kCardPicture);
                           fileRect = QRect(kCardPicture + 8, y,
                                            std::max(40, inner - kCardPicture - 8), kCardPicture);
                           contentWidth = std::max(contentWidth, std::min(inner, 220));
                           y += kCardPicture;
                           if (image.text && !image.text->isEmpty()) {
                               text = *image.text;
                               y += 6;
                           }
                           return;
                       }
                       int width = std::min(inner, kImageMaxWidth);
                       int height = kImageDefaultHeight;
                       // Without a known, positive size the default height stays, and the division
                       // below never meets a zero.
                       if (image.width && image.height && *image.width > 0 && *image.height > 0) {
                           // A 1200 by 600 picture has ratio 2, so a width of 240 gives a height
                           // of 120; a very tall one is limited to inner.
                           const double ratio = *image.width / *image.height;
                           // Extreme shapes show as a square thumbnail.
                           if (ratio < 0.1 || ratio > 10)
                               width = height = kThumbnail;
                           else
                               height = std::clamp(int(width / ratio), 40, inner);
                       }
                       imageRect = QRect(0, y, width, height);
                       contentWidth = std::max(contentWidth, width);
                       y += height;
                       if (image.text && !image.text->isEmpty()) {
                           text = *image.text;
                           y += 6;
                       }
                   },
                   [&](const models::ChatFileMessage &file) {
                       Q_UNUSED(file);
                       iconRect = QRect(0, y, kFileIcon, kFileIcon);
                       fileRect =
                           QRect(kFileIcon + 8, y, std::max(40, inner - kFileIcon - 8), kFileIcon);
                       // The file's name is not measured: the bubble asks for 220 whatever its
                       // length.
                       contentWidth = std::max(contentWidth, std::min(inner, 220));
                       y += kFileIcon;
                   },
                   [&](const auto &) { contentWidth = std::max(contentWidth, 24); },
               },
               message.content);

    // Taken before the text's own height is added to y; any gap below a picture is already in it.
    int textTop = y;
    if (!text.isEmpty()) {
        row.text = formatMessageText(text, theme.mainColour);
        // Emoji-only text takes the large style on both sides, before it matters whose message it
        // is.
        const auto &style = row.text.emojiOnly ? theme.emojiTextStyle
                            : mine             ? theme.sentTextStyle
                                               : theme.receivedTextStyle;
        row.textLayout = layOut(row.text, style.font(baseFont), inner, style.lineHeight);
        contentWidth = std::max(contentWidth, naturalWidth(*row.textLayout));
        y += layoutHeight(*row.textLayout);
    } else if (imageRect.isNull() && iconRect.isNull()) {
        y += 4; // an empty bubble still shows
    }
    y += MessageRowLayout::kBubblePadding;
    // The parts were laid out for inner, so the bubble must not grow past it, even by rounding.
    contentWidth = std::min(contentWidth, inner);

    const int bubbleWidth = contentWidth + 2 * MessageRowLayout::kBubblePadding;
    const int bubbleHeight = y;
    const bool statusShown = mine && entry.showStatus;
    int left = MessageRowLayout::kSidePadding;
    if (mine) {
        // A shown status needs its own column at the right edge, so the bubble moves left by that
        // much.
        left = listWidth - MessageRowLayout::kSidePadding - bubbleWidth -
               (statusShown ? MessageRowLayout::kStatusColumn : 0);
    } else {
        // Only the last message of a group shows the avatar, but the column is kept free for each
        // one, so the group's bubbles line up.
        row.showAvatar = !entry.nextMessageInGroup;
        if (row.showAvatar)
            row.avatar = QRect(left, bubbleHeight - MessageRowLayout::kAvatarSize,
                               MessageRowLayout::kAvatarSize, MessageRowLayout::kAvatarSize);
        left += MessageRowLayout::kAvatarColumn;
    }
    row.bubble = QRect(left, 0, bubbleWidth, bubbleHeight);
    // QRect::right() is the last pixel inside the bubble, so adding 5 leaves a gap of 4; the mark
    // ends 2 pixels above the bubble's bottom.
    if (statusShown)
        row.status = QRect(row.bubble.right() + 5, bubbleHeight - 16, 14, 14);
    const QPoint offset(left + MessageRowLayout::kBubblePadding, 0);
    const auto place = [&](const QRect &r) { return r.isNull() ? QRect() : r.translated(offset); };
    row.name = place(nameRect);
    // Laid out at the full inner width and now cut to the final content: with inner 284 and
    // content 160 the right edge moves in by 124. The file name below is cut in the same way.
    row.reply =
        place(replyRect.isNull() ? QRect() : replyRect.adjusted(0, 0, contentWidth - inner, 0));
    row.image = place(imageRect);
    row.fileIcon = place(iconRect);
    row.fileName =
        place(fileRect.isNull() ? QRect() : fileRect.adjusted(0, 0, contentWidth - inner, 0));
    row.textOrigin = QPointF(offset.x(), textTop);
    row.height = bubbleHeight;
    return row;
}

} // namespace kelvara::chat_kit
