#pragma once

#include "start_lock.h"

#include <QLocalServer>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace kelvara::host {

// One running Kelvara per user. The first start listens on a per-user local
// socket; later starts hand their command line over to it and exit.
// A lock file around "try to hand over, else listen" makes two simultaneous
// starts end with exactly one listener; a socket left by a killed instance is
// taken over.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Role { Primary, HandedOver, Failed };

    // `socketPath` defaults to the user's runtime folder.
    explicit SingleInstance(QString socketPath = defaultSocketPath());
    ~SingleInstance() override;

    // Before the application object exists: hand `commandLine` to a running instance.
    // Primary means none runs and the caller holds the start lock until listen().
    Role handOverOrClaim(const QStringList &commandLine);

    // After the application object exists: accept later starts, then release the lock.
    bool listen();

    static QString defaultSocketPath();
    static constexpr qint64 kMaxMessageBytes = qint64{1024} * 1024;

Q_SIGNALS:
    void commandLineReceived(const QStringList &commandLine);

private:
    void accept();

    QString m_socketPath;
    StartLock m_startLock;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace kelvara::host
