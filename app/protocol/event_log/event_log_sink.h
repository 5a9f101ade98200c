#pragma once

#include "protocol/event_log/log_model.h"

#include <QList>

namespace kelvara::protocol {

// Where repositories write their event-log records. The event logger that
// stamps, stores and sends them implements it.
class EventLogSink {
public:
    virtual ~EventLogSink() = default;
    virtual void logEvent(LogEventType eventType, LogType type, const QString &description) = 0;
};

// Keeps the records in memory: the stand-in until the event logger exists, and
// what tests read back.
class InMemoryEventLogSink final : public EventLogSink {
public:
    struct Entry {
        LogEventType eventType;
        LogType type;
        QString description;
    };

    void logEvent(LogEventType eventType, LogType type, const QString &description) override
    {
        m_entries.append({eventType, type, description});
    }

    [[nodiscard]] const QList<Entry> &entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    QList<Entry> m_entries;
};

} // namespace kelvara::protocol
