#pragma once

#include "support/client_process.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A throwaway home for a started client: its stores, URL-scheme files and instance socket land
// here, never in the real home of whoever runs the tests.
class ClientHome final {
public:
    ClientHome()
    {
        // QStandardPaths wants the runtime folder private.
        QFile::setPermissions(m_runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    [[nodiscard]] QString runtimePath() const { return m_runtime.path(); }
    [[nodiscard]] QString dataPath() const
    {
        return m_home.filePath(QStringLiteral(".local/share"));
    }

    [[nodiscard]] QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataPath());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           m_home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                           m_home.filePath(QStringLiteral(".cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    // The client program started here with `arguments`; a start that fails fails the test.
    [[nodiscard]] std::unique_ptr<kelvara::testing::ClientProcess>
    startClient(const QStringList &arguments = {}) const
    {
        auto client = std::make_unique<kelvara::testing::ClientProcess>(environment());
        EXPECT_TRUE(client->start(QString::fromUtf8(KELVARA_CLIENT_PATH), arguments));
        return client;
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};
