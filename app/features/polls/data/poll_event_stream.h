#pragma once

#include "models/polls/poll_channel.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <variant>
#include <vector>

namespace kelvara::polls {

// The poll channel came back after a loss: what happened in between is not delivered, so a
// reader reads the running poll again (the server then tells where it stands).
struct PollChannelResumed {};

using PollStreamItem = std::variant<models::PollNotificationModel, PollChannelResumed>;

// A single-listener stream of what one poll connection delivers, in arrival order. Items added
// before the listener comes are kept and handed to it first; a second listener is refused.
class PollEventStream final : public QObject {
    Q_OBJECT
public:
    using OnItem = std::function<void(const PollStreamItem &)>;
    using OnEnd = std::function<void()>;

    // False when someone listens already. The handlers live as long as `context`.
    bool listen(QObject *context, OnItem onItem, OnEnd onEnd = {});
    void add(PollStreamItem item);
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
    std::vector<PollStreamItem> m_buffer;
};

} // namespace kelvara::polls
