#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

namespace kelvara::realtime {

// A single-listener stream of what one real-time connection delivers, in arrival order. Items
// added before the listener comes are kept and handed to it first; a second listener is refused.
// The members live in event_stream_members.h: each feature instantiates the stream of its items
// in one file of its own and declares that instantiation extern beside its item type.
template <class Item> class EventStream final : public QObject {
public:
    using OnItem = std::function<void(const Item &)>;
    using OnEnd = std::function<void()>;

    // False when someone listens already. The handlers live as long as `context`.
    bool listen(QObject *context, OnItem onItem, OnEnd onEnd = {});
    void add(Item item);
    // Ends the stream: the listener hears onEnd once, later items are dropped.
    void close();
    [[nodiscard]] bool isClosed() const { return m_closed; }
    // Items kept for a listener still to come.
    [[nodiscard]] qsizetype pending() const { return qsizetype(m_buffer.size()); }

private:
    bool m_listened = false;
    bool m_closed = false;
    QPointer<QObject> m_context;
    OnItem m_onItem;
    OnEnd m_onEnd;
    std::vector<Item> m_buffer;
};

} // namespace kelvara::realtime
