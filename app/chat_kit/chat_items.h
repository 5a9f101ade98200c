#pragma once

#include "base/language.h"
#include "models/chat/chat_kit_message.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kelvara::chat_kit {

struct DayHeaderItem {
    QString text;
    QString messageId; // the message below the header
    friend bool operator==(const DayHeaderItem &, const DayHeaderItem &) = default;
};

struct GapItem {
    static constexpr int kHeight = 12;
    QString messageId; // the message that ends its group above the gap
    friend bool operator==(const GapItem &, const GapItem &) = default;
};

struct BannerItem {
    int topMargin = 0; // 0 under a day header, else 8
    friend bool operator==(const BannerItem &, const BannerItem &) = default;
};

struct MessageItem {
    models::ChatMessage message;
    bool nextMessageInGroup = false;
    bool showName = false;
    bool showStatus = true;
    friend bool operator==(const MessageItem &, const MessageItem &) = default;
};

using ChatItem = std::variant<DayHeaderItem, GapItem, BannerItem, MessageItem>;

struct GalleryEntry {
    QString messageId;
    QString uri;
    friend bool operator==(const GalleryEntry &, const GalleryEntry &) = default;
};

struct ChatItems {
    QList<ChatItem> items;       // top (oldest) first
    QList<GalleryEntry> gallery; // newest first
};

// The list's items from messages (newest first): day headers where the local date changes or
// 15 minutes pass, a gap after each group, the unread banner after the last seen message and
// the messages with their grouping flags. `now` decides which headers show only the time.
[[nodiscard]] ChatItems buildChatItems(const QList<models::ChatMessage> &messages,
                                       const models::ChatUser &user,
                                       const std::optional<QString> &lastSeenMessageId,
                                       Language language, const QDateTime &now);

struct ChatItemsContext {
    models::ChatUser user;
    std::optional<QString> lastSeenMessageId;
    Language language;
    QDateTime now;
};

// One message's items, bottom up, as buildChatItems() makes them, between its newer and older
// neighbours (none at either end): `namePending` carries a group's unnamed start on to the
// next older message.
void appendMessageItems(QList<ChatItem> &out, const models::ChatMessage *newer,
                        const models::ChatMessage &message, const models::ChatMessage *older,
                        const ChatItemsContext &context, bool &namePending);
[[nodiscard]] std::optional<GalleryEntry> galleryEntryOf(const models::ChatMessage &message);

// "14:05" today, else "5 Apr, 14:05" in the interface language.
[[nodiscard]] QString dayHeaderText(const QDateTime &time, const QDateTime &now, Language language);

// An item's identity for the list's difference: a message by its id; a header, gap or banner
// by where it sits and what it shows, so an unchanged one keeps its row.
[[nodiscard]] QString chatItemKey(const ChatItem &item);

inline const QString kUnreadBannerKey = QStringLiteral("unread_header_id");

} // namespace kelvara::chat_kit
