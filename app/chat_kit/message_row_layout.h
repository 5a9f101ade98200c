#pragma once

#include "chat_kit/chat_items.h"
#include "chat_kit/chat_texts.h"
#include "chat_kit/chat_view_theme.h"
#include "chat_kit/message_text.h"

#include <QRect>
#include <QStringList>
#include <QTextLayout>

#include <memory>
#include <optional>

namespace kelvara::chat_kit {

// How a system message shows: a titled card, or answer buttons in its place.
struct SystemMessageLook {
    QString title;
    QStringList actions;
};

// Where the parts of one message row lie, in the row's own coordinates, and its laid-out
// text. Built once per message and width; painting, sizing and hit tests share it.
struct MessageRowLayout {
    static constexpr int kSidePadding = 16;
    static constexpr int kAvatarColumn = 40;
    static constexpr int kAvatarSize = 32;
    static constexpr int kStatusColumn = 20;
    static constexpr int kBubblePadding = 12;

    bool mine = false;
    bool system = false;
    bool showAvatar = false;
    int height = 0;
    QRect bubble;
    QRect avatar;         // empty when no avatar is drawn
    QRect status;         // empty when no status is shown
    QRect name;           // the author's line, empty when hidden
    QRect reply;          // the quoted message, empty without one
    QRect image;          // an image message's picture
    QRect fileIcon;       // a file message's icon
    QRect fileName;       // and its name and size
    QPointF textOrigin;   // where the text layout is drawn
    QRect systemTitle;    // a system card's title line
    QList<QRect> actions; // a system message's answer buttons
    SystemMessageLook systemLook;
    QString authorName;
    QString replyAuthor;
    QString replyText;
    MessageText text;
    std::shared_ptr<QTextLayout> textLayout; // null for messages without text

    // The link under a point of the row, if any.
    [[nodiscard]] std::optional<QUrl> linkAt(QPoint point) const;
    // The answer button under a point, or -1.
    [[nodiscard]] int actionAt(QPoint point) const;
};

// The bubble's largest content width for a list this wide: 78 % for mine, 72 % for others,
// at most the theme's cap.
[[nodiscard]] int messageWidthFor(int listWidth, bool mine, int cap);

[[nodiscard]] MessageRowLayout layoutMessageRow(const MessageItem &entry, bool mine, int listWidth,
                                                const ChatViewTheme &theme,
                                                const ChatKitTexts &texts, const QFont &baseFont,
                                                const SystemMessageLook &systemLook = {},
                                                bool imagesAsCards = false);

// What a reply preview shows of the replied message: its text, an image's caption, else the
// kind in the interface language.
[[nodiscard]] QString replyExcerpt(const models::ChatMessage &message, const ChatKitTexts &texts);

// "0 B", "1.00 B", "1.50 kB", "1024.00 kB", "1.00 GB": steps of 1024, two decimals.
[[nodiscard]] QString formatFileSize(qint64 bytes);

} // namespace kelvara::chat_kit
