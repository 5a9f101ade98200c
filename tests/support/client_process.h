#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>

namespace kelvara::testing {

// A program of ours started as a person starts it, read through its merged output and its
// /proc entries: for tests of what a started client shows, maps and keeps resident.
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
                       std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Until the process has used no processor time for `quiet` (what it does on its own after
    // a screen is shown has ended); false when it never settles within `timeout`.
    bool waitUntilIdle(std::chrono::milliseconds quiet = std::chrono::seconds(1),
                       std::chrono::milliseconds timeout = std::chrono::seconds(30));
    [[nodiscard]] QByteArray output() const { return m_output; }
    // The files mapped into the process now, each path once.
    [[nodiscard]] QStringList mappedFiles() const;
    // The process's resident set in kB (VmRSS); -1 when it cannot be read.
    [[nodiscard]] qint64 residentKilobytes() const;
    void stop();

private:
    QProcess m_process;
    QByteArray m_output;
};

// Runs `program` (one that signs in as a guest and stores the session, as
// kelvara_bench_guest_session does) in `environment`: a client started there next opens on the
// guest's home. False when it fails; its output is then in `why`.
bool prepareGuestSession(const QString &program, const QProcessEnvironment &environment,
                         QByteArray *why = nullptr);

} // namespace kelvara::testing
