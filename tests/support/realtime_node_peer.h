#pragma once

#include "support/node_json_lines_process.h"
#include "support/state_wait.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace kelvara::testing {

// A client of the public `centrifuge` package for Node (tests/realtime-peer), driven through
// JSON lines on its standard streams. Commands: connect, subscribe, publish, publishBatch,
// state, disconnect.
class RealtimeNodePeer {
public:
    RealtimeNodePeer();
    RealtimeNodePeer(const RealtimeNodePeer &) = delete;
    RealtimeNodePeer &operator=(const RealtimeNodePeer &) = delete;

    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] QString whyNotReady() const { return m_error; }

    // Runs one command: its result, or nullopt with lastError() and lastErrorCode() (the
    // protocol's code of a refusal, 0 otherwise) on an error or timeout.
    std::optional<QJsonObject> call(const QString &command, QJsonObject arguments = {},
                                    int timeoutMs = kStateWaitMs);
    [[nodiscard]] QString lastError() const { return m_process.lastError(); }
    [[nodiscard]] int lastErrorCode() const { return m_process.lastErrorCode(); }

    // Events so far, as the peer reported them ({"event": name, ...}).
    [[nodiscard]] const QList<QJsonObject> &events() const { return m_process.events(); }
    [[nodiscard]] int countOf(const QString &name, const QJsonObject &match = {}) const
    {
        return m_process.countOf(name, match);
    }
    // Waits until `count` events of that name whose fields include every field of match came.
    bool waitForEvents(const QString &name, int count, const QJsonObject &match = {},
                       int timeoutMs = kStateWaitMs)
    {
        return m_process.waitForEvents(name, count, match, timeoutMs);
    }

private:
    NodeJsonLinesProcess m_process;
    bool m_ready = false;
    QString m_error;
};

} // namespace kelvara::testing
