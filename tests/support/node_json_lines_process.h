#pragma once

#include "support/state_wait.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace kelvara::testing {

// A Node program driven in JSON lines on its standard streams: commands {id, command, ...} on
// stdin, answers {id, result} or {id, error, code} and events {event, ...} on stdout; other
// lines are ignored. It is told to end by closing its stdin.
class NodeJsonLinesProcess {
public:
    NodeJsonLinesProcess();
    ~NodeJsonLinesProcess();
    NodeJsonLinesProcess(const NodeJsonLinesProcess &) = delete;
    NodeJsonLinesProcess &operator=(const NodeJsonLinesProcess &) = delete;

    // Runs `node arguments...` in `folder` and waits for its "ready" event; false with
    // lastError() when it does not come.
    bool start(const QString &folder, const QStringList &arguments, int timeoutMs = 15000);
    // Closes stdin and waits for the program to end; kills it when it does not.
    void stop();

    // Runs one command: its result, or nullopt with lastError() and lastErrorCode() (the
    // answer's "code", 0 otherwise) on an error or timeout.
    std::optional<QJsonObject> call(const QString &command, QJsonObject arguments = {},
                                    int timeoutMs = kStateWaitMs);
    [[nodiscard]] QString lastError() const { return m_error; }
    [[nodiscard]] int lastErrorCode() const { return m_errorCode; }

    // Events so far ({"event": name, ...}).
    [[nodiscard]] const QList<QJsonObject> &events() const { return m_events; }
    // Events of that name whose fields include every field of match.
    [[nodiscard]] int countOf(const QString &name, const QJsonObject &match = {}) const;
    bool waitForEvents(const QString &name, int count, const QJsonObject &match = {},
                       int timeoutMs = kStateWaitMs);

private:
    void readLines();

    QProcess m_process;
    QByteArray m_buffer;
    QList<QJsonObject> m_events;
    QList<QJsonObject> m_answers;
    int m_nextId = 0;
    QString m_error;
    int m_errorCode = 0;
};

} // namespace kelvara::testing
