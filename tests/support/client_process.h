#pragma once

#include "support/state_wait.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <optional>

namespace kelvara::testing {

// A program of ours started as a person starts it, read through its merged output and its
// /proc entries: what it printed, what it maps now, and what it had mapped when its first frame
// was painted (the first-paint probe copies its /proc/self/maps then). Stopped when it goes.
class ClientProcess final {
public:
    explicit ClientProcess(QProcessEnvironment environment);
    ClientProcess(const ClientProcess &) = delete;
    ClientProcess &operator=(const ClientProcess &) = delete;
    ~ClientProcess();

    bool start(const QString &program, const QStringList &arguments = {});
    // Until the output holds `text` (a route line, say); false when the time runs out or the
    // program ends first.
    bool waitForOutput(QByteArrayView text,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(kStateWaitMs));
    // Until the process has used no processor time for `quiet` (what it does on its own after
    // a screen is shown has ended); false when it never settles within `timeout`.
    bool waitUntilIdle(std::chrono::milliseconds quiet = std::chrono::seconds(1),
                       std::chrono::milliseconds timeout = std::chrono::seconds(30));
    // Until the process has ended on its own; false when it still runs after `timeout`.
    bool waitForExit(std::chrono::milliseconds timeout = std::chrono::milliseconds(kStateWaitMs));
    [[nodiscard]] bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    // The exit code of a process that ended normally; none while it runs or after a crash.
    [[nodiscard]] std::optional<int> exitCode() const;
    [[nodiscard]] qint64 processId() const { return m_process.processId(); }
    [[nodiscard]] const QByteArray &output() const { return m_output; }

    // The file names of the libraries mapped now, and when the first frame was painted (empty
    // when it has not been painted), each once.
    [[nodiscard]] QStringList librariesNow() const;
    [[nodiscard]] QStringList librariesAtFirstPaint() const;

    // Asks the process to end, then ends it.
    void stop();
    // Ends it at once, as a crash would.
    void kill();

private:
    void readOutput();

    QTemporaryDir m_probe;
    QProcess m_process;
    QByteArray m_output;
};

// The libraries whose file names begin with one of `prefixes` ("libgrpc" matches libgrpc++.so).
[[nodiscard]] QStringList librariesNamed(const QStringList &libraries, const QStringList &prefixes);

// Runs `program` (one that signs in as a guest and stores the session, as
// kelvara_bench_guest_session does) in `environment`: a client started there next opens on the
// guest's home. False when it fails; its output is then in `why`.
bool prepareGuestSession(const QString &program, const QProcessEnvironment &environment,
                         QByteArray *why = nullptr);

} // namespace kelvara::testing
