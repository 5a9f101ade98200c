/*
 * Turns chat messages, given newest first, into the items the list shows. Each message is judged
 * against its newer and older neighbours, which decide its name, the gap and banner below it and
 * the day headers. Items are appended from the bottom of the screen upwards, and buildChatItems()
 * reverses them at the end. The only state carried from one message to the next is the pending
 * name.
 */
#include "chat_kit/chat_items.h"

#include "core/texts/date_skeleton.h"

#include "base/values/overloaded.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using kelvara::models::ChatMessage;
using kelvara::models::ChatMessageType;

namespace kelvara::chat_kit {
namespace {

// One minute and fifteen minutes. A gap of exactly 60,000 ms still joins two messages, while
// exactly 900,000 ms already puts a header between them.
constexpr qint64 kGroupMs = 60'000;
constexpr qint64 kHeaderMs = 900'000;

QDateTime localTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime();
}

} // namespace

QString dayHeaderText(const QDateTime &time, const QDateTime &now, Language language)
{
    QString clock = formatDateSkeleton(time, "Hm", language);
    if (time.toLocalTime().date() == now.toLocalTime().date())
        return clock;
    return formatDateSkeleton(time, "MMMd", language) + u", "_s + clock;
}

void appendMessageItems(QList<ChatItem> &out, const ChatMessage *newer, const ChatMessage &message,
                        const ChatMessage *older, const ChatItemsContext &context,
                        bool &namePending)
{
    const bool mine = message.author.id == context.user.id;
    const bool isText = message.type() == ChatMessageType::text;

    bool showName = false;
    if (!mine) {
        // When either time is missing, only the author decides whether a group starts.
        const bool opensGroup = !older || older->author.id != message.author.id ||
                                (older->createdAt && message.createdAt &&
                                 *message.createdAt - *older->createdAt > kGroupMs);
        if (opensGroup) {
            showName = isText;
            namePending = !isText;
        }
    }
    // The user's own texts pass here too: they use up a pending name, and the line below then
    // hides it.
    if (isText && namePending) {
        showName = true;
        namePending = false;
    }
    showName = showName && !mine;

    bool dayChange = false;
    bool threshold = false;
    bool nextInGroup = false;
    // Without both times there is no header between the two, and nextInGroup stays false, so the
    // message ends its group.
    if (message.createdAt && newer && newer->createdAt) {
        const qint64 gap = *newer->createdAt - *message.createdAt;
        dayChange = localTime(*message.createdAt).date() != localTime(*newer->createdAt).date();
        threshold = gap >= kHeaderMs;
        nextInGroup = newer->author.id == message.author.id &&
                      message.id != context.lastSeenMessageId && gap <= kGroupMs;
    }
    // The order of the appends is the screen order upside down: from top to bottom the list reads
    // message, gap, day header, banner, newer message.
    if (newer && message.id == context.lastSeenMessageId)
        out.append(BannerItem{dayChange || threshold ? 0 : 8});
    if (dayChange || threshold)
        out.append(DayHeaderItem{
            dayHeaderText(localTime(*newer->createdAt), context.now, context.language), newer->id});
    if (!nextInGroup && message.type() != ChatMessageType::system)
        out.append(GapItem{message.id});
    out.append(MessageItem{message, nextInGroup, showName, message.showStatus.value_or(true)});
    // The oldest message has no older neighbour to put a header above it, so it brings its own.
    if (!older && message.createdAt)
        out.append(DayHeaderItem{
            dayHeaderText(localTime(*message.createdAt), context.now, context.language),
            message.id});
}

std::optional<GalleryEntry> galleryEntryOf(const ChatMessage &message)
{
    if (const auto *image = std::get_if<models::ChatImageMessage>(&message.content))
        return GalleryEntry{message.id, image->uri};
    return std::nullopt;
}

ChatItems buildChatItems(const QList<ChatMessage> &messages, const models::ChatUser &user,
                         const std::optional<QString> &lastSeenMessageId, Language language,
                         const QDateTime &now)
{
    // Built from the bottom up, then turned over: appending beats inserting at the front.
    ChatItems built;
    const ChatItemsContext context{user, lastSeenMessageId, language, now};
    bool namePending = false;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        appendMessageItems(built.items, i > 0 ? &messages[i - 1] : nullptr, messages[i],
                           i + 1 < messages.size() ? &messages[i + 1] : nullptr, context,
                           namePending);
        if (auto entry = galleryEntryOf(messages[i]))
            built.gallery.append(std::move(*entry));
    }
    // Only the items are turned over; the gallery stays newest first.
    std::ranges::reverse(built.items);
    return built;
}

// The prefixes keep the kinds apart. A message's key leaves out its content, so an edit keeps the
// row and reaches the view as a data change. A header's key includes its text: when "14:05"
// becomes "5 Apr, 14:05" the next day, the old header is removed and a new one inserted.
QString chatItemKey(const ChatItem &item)
{
    return std::visit(
        overloaded{
            [](const DayHeaderItem &header) -> QString {
                return u"day:"_s + header.messageId + u':' + header.text;
            },
            [](const GapItem &gap) -> QString { return u"gap:"_s + gap.messageId; },
            [](const BannerItem &banner) -> QString {
                return u"banner:"_s + QString::number(banner.topMargin);
            },
            [](const MessageItem &entry) -> QString { return u"m:"_s + entry.message.id; },
        },
        item);
}

} // namespace kelvara::chat_kit
