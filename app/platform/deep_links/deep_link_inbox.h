#pragma once

#include <QObject>
#include <QStringList>

namespace kelvara::platform {

// Command lines that reach the running application: the first start's entry
// arguments and those handed over by later starts. Lives for the process.
class DeepLinkInbox final : public QObject {
    Q_OBJECT
public:
    static DeepLinkInbox &instance();

    void deliver(const QStringList &commandLine);
    // The command lines delivered so far, oldest first.
    [[nodiscard]] const QList<QStringList> &received() const { return m_received; }

Q_SIGNALS:
    void commandLineReceived(const QStringList &commandLine);

private:
    DeepLinkInbox() = default;
    QList<QStringList> m_received;
};

} // namespace kelvara::platform
