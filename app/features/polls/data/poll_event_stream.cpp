#include "features/polls/data/poll_event_stream.h"

namespace kelvara::polls {

bool PollEventStream::listen(QObject *context, OnItem onItem, OnEnd onEnd)
{
    if (m_listened)
        return false;
    m_listened = true;
    m_context = context;
    m_onItem = std::move(onItem);
    m_onEnd = std::move(onEnd);
    const QPointer<PollEventStream> alive(this);
    for (auto buffered = std::exchange(m_buffer, {}); const auto &item : buffered) {
        if (!alive || !m_context)
            return true;
        m_onItem(item);
    }
    if (alive && m_closed && m_context && m_onEnd)
        m_onEnd();
    return true;
}

void PollEventStream::add(PollStreamItem item)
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

void PollEventStream::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_listened && m_context && m_onEnd)
        m_onEnd();
}

} // namespace kelvara::polls
