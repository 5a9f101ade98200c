#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>

namespace kelvara::testing {

// A client program started in the environment it is given, read as it runs: what it printed,
// what it has mapped now, and what it had mapped when its first frame was painted (the
// first-paint probe copies its /proc/self/maps then). Stopped when it goes.
class StartedClient final {
public:
    StartedClient(const QString &program, QProcessEnvironment environment,
                  const QStringList &arguments = {});
    ~StartedClient();
    StartedClient(const StartedClient &) = delete;
    StartedClient &operator=(const StartedClient &) = delete;

    [[nodiscard]] bool isRunning() const { return m_process.state() == QProcess::Running; }
    // Until the output holds `text`; false when the program ended first or `atMost` ran out.
    bool waitForOutput(const QByteArray &text, std::chrono::milliseconds atMost);
    [[nodiscard]] const QByteArray &output() const { return m_output; }

    // The file names of the libraries mapped now, and when the first frame was painted (empty
    // when it has not been painted).
    [[nodiscard]] QStringList librariesNow() const;
    [[nodiscard]] QStringList librariesAtFirstPaint() const;

private:
    QTemporaryDir m_probe;
    QProcess m_process;
    QByteArray m_output;
};

// The libraries whose file names begin with one of `prefixes` ("libgrpc" matches libgrpc++.so).
[[nodiscard]] QStringList librariesNamed(const QStringList &libraries, const QStringList &prefixes);

} // namespace kelvara::testing
