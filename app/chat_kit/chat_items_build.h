#pragma once

#include "base/values/shared_list.h"
#include "chat_kit/chat_items.h"

#include <vector>

namespace kelvara::chat_kit {

// The list's items kept from one set of messages to the next. A change at the newest end (a
// new message, an edit or a removal of a recent one) builds only the items from the newest
// unchanged message on: the messages are compared from the oldest end until they differ, and
// the chunks shared with the last list are not compared at all.
// A new user, language, unread mark or day builds everything again.
class ChatItemsBuild {
public:
    struct Change {
        qsizetype firstItem = 0; // the items before it stay as they were
        QList<ChatItem> tail;    // the items from firstItem to the end, top first
    };

    // Messages newest first, as buildChatItems() takes them.
    Change update(const values::SharedList<models::ChatMessage> &messages,
                  const ChatItemsContext &context);
    [[nodiscard]] const values::SharedList<models::ChatMessage> &messages() const
    {
        return m_messages;
    }
    [[nodiscard]] const QList<GalleryEntry> &gallery() const { return m_gallery; }

private:
    struct Group {
        int items = 0;
        bool namePendingIn = false;
        bool hasImage = false;
    };

    [[nodiscard]] bool sameContext(const ChatItemsContext &context) const;

    values::SharedList<models::ChatMessage> m_messages;
    std::vector<Group> m_groups; // one per message, oldest first
    qsizetype m_itemCount = 0;
    QList<GalleryEntry> m_gallery;
    std::optional<ChatItemsContext> m_context;
};

} // namespace kelvara::chat_kit
