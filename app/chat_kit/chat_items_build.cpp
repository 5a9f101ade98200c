#include "chat_kit/chat_items_build.h"

#include <algorithm>

namespace kelvara::chat_kit {

bool ChatItemsBuild::sameContext(const ChatItemsContext &context) const
{
    return m_context && m_context->user.id == context.user.id &&
           m_context->lastSeenMessageId == context.lastSeenMessageId &&
           m_context->language == context.language &&
           m_context->now.toLocalTime().date() == context.now.toLocalTime().date();
}

ChatItemsBuild::Change
ChatItemsBuild::update(const values::SharedList<models::ChatMessage> &messages,
                       const ChatItemsContext &context)
{
    const qsizetype count = messages.size();
    const qsizetype before = m_messages.size();
    // The oldest messages both lists share, compared from the oldest end.
    const qsizetype same = sameContext(context) ? messages.commonSuffix(m_messages) : 0;
    if (same == count && count == before)
        return {m_itemCount, {}};
    // The newest shared message has a new neighbour above it: it is built again too. Past
    // that, an older message is built as before once the name it is handed is as before.
    const qsizetype mustBuild = std::min(count, count - same + 1);
    std::vector<Group> fresh; // newest first
    QList<ChatItem> built;    // bottom up
    QList<GalleryEntry> gallery;
    bool namePending = false;
    qsizetype i = 0;
    for (; i < count; ++i) {
        if (i >= mustBuild && m_groups[std::size_t(count - 1 - i)].namePendingIn == namePending)
            break;
        const qsizetype itemsBefore = built.size();
        const bool pendingIn = namePending;
        appendMessageItems(built, i > 0 ? &messages[i - 1] : nullptr, messages[i],
                           i + 1 < count ? &messages[i + 1] : nullptr, context, namePending);
        auto entry = galleryEntryOf(messages[i]);
        fresh.push_back({int(built.size() - itemsBefore), pendingIn, entry.has_value()});
        if (entry)
            gallery.append(std::move(*entry));
    }
    // The old groups from `kept` on were the newest ones, now built again.
    const auto kept = std::size_t(count - i);
    qsizetype droppedItems = 0;
    qsizetype droppedImages = 0;
    for (std::size_t p = kept; p < m_groups.size(); ++p) {
        droppedItems += m_groups[p].items;
        droppedImages += m_groups[p].hasImage ? 1 : 0;
    }
    m_groups.resize(kept);
    m_groups.insert(m_groups.end(), fresh.rbegin(), fresh.rend());
    // The older entries stay where they are: only the rebuilt newest ones are put in front.
    m_gallery.remove(0, droppedImages);
    for (auto entry = gallery.crbegin(); entry != gallery.crend(); ++entry)
        m_gallery.prepend(*entry);
    std::ranges::reverse(built);
    Change change{m_itemCount - droppedItems, std::move(built)};
    m_itemCount = change.firstItem + change.tail.size();
    m_messages = messages;
    m_context = context;
    return change;
}

} // namespace kelvara::chat_kit
