/*
 * Keeps items until a listener comes, hands them over in order and then calls that listener
 * directly, for as long as its context object lives.
 */
#pragma once

#include "platform/realtime/event_stream.h"

#include <utility>

// Included only where a stream of one item type is instantiated.
namespace kelvara::realtime {

template <class Item> bool EventStream<Item>::listen(QObject *context, OnItem onItem, OnEnd onEnd)
{
    if (m_listened)
        return false;
    m_listened = true;
    m_context = context;
    m_onItem = std::move(onItem);
    m_onEnd = std::move(onEnd);
    const QPointer<EventStream> alive(this);
    // The loop walks a local copy of the buffer, so it does not depend on the stream surviving a
    // handler; for the same reason alive is tested before m_context is read.
    for (auto buffered = std::exchange(m_buffer, {}); const auto &item : buffered) {
        if (!alive || !m_context)
            return true;
        m_onItem(item);
    }
    if (alive && m_closed && m_context && m_onEnd)
        m_onEnd();
    return true;
}

template <class Item> void EventStream<Item>::add(Item item)
{
    if (m_closed)
        return;
    if (!m_listened) {
        m_buffer.push_back(std::move(item));
        return;
    }
    if (m_context)
        m_onItem(item);
}

template <class Item> void EventStream<Item>::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_listened && m_context && m_onEnd)
        m_onEnd();
}

} // namespace kelvara::realtime
