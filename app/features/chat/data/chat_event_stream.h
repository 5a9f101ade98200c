#pragma once

#include "models/chat/chat_events.h"
#include "models/chat/chat_responses.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <variant>
#include <vector>

namespace kelvara::chat {

// The chat channel came back after a loss: what was said in between is not delivered, so a
// reader re-reads the history.
struct ChatChannelResumed {};

using ChatStreamItem =
    std::variant<models::ChatMessageEvent, models::ChatMessageResponse, ChatChannelResumed>;

// A single-listener stream of what one chat connection delivers, in arrival order. Items added
// before the listener comes are kept and handed to it first; a second listener is refused.
class ChatEventStream final : public QObject {
    Q_OBJECT
public:
    using OnItem = std::function<void(const ChatStreamItem &)>;
    using OnEnd = std::function<void()>;

    // False when someone listens already. The handlers live as long as `context`.
    bool listen(QObject *context, OnItem onItem, OnEnd onEnd = {});
    void add(ChatStreamItem item);
    // Ends the stream: the listener hears onEnd once, later items are dropped.
    void close();
    [[nodiscard]] bool isClosed() const { return m_closed; }

private:
    bool m_listened = false;
    bool m_closed = false;
    QPointer<QObject> m_context;
    OnItem m_onItem;
    OnEnd m_onEnd;
    std::vector<ChatStreamItem> m_buffer;
};

} // namespace kelvara::chat
