#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

#include <optional>

namespace kelvara::testing {

// The local backend as a person's run has it: its own program on free ports of 127.0.0.1,
// with a throwaway CA. (Its servers cannot live in this process: the program brings its own
// copy of the wire schema, and the schema registers once per process.)
class BackendProcess final {
public:
    BackendProcess() = default;
    BackendProcess(const BackendProcess &) = delete;
    BackendProcess &operator=(const BackendProcess &) = delete;
    ~BackendProcess();

    // Starts it with its files under `folder` and writes the network configuration that points
    // the program at it (as tools/run does); false when either fails.
    bool start(const QString &folder);
    void stop();

    [[nodiscard]] QString networkConfigFile() const { return m_configFile; }
    [[nodiscard]] QString caCertificateFile() const { return m_caFile; }
    // The last sign-in code the backend sent to the phone; waits for one.
    [[nodiscard]] std::optional<QString> codeSentTo(const QString &phone);
    [[nodiscard]] QString output() const { return QString::fromUtf8(m_errors); }

private:
    QProcess m_process;
    QByteArray m_errors; // the backend's mailbox and diagnostics
    QString m_configFile;
    QString m_caFile;
};

} // namespace kelvara::testing
