#pragma once

#include "media_server_link.h"

#include <QProcess>
#include <QString>

#include <expected>
#include <memory>

namespace kelvara::backend {

// The Node test media server (tests/sfu) on a free port of 127.0.0.1, with a
// throwaway API secret and control key made for this run. It stops with this
// object: its standard input closes.
class TestMediaServer {
public:
    struct Options {
        QString serverFolder; // tests/sfu, with its node_modules
        QString node;         // the node program
        int resumeGraceMs = 15000;
        bool verbose = false; // the server's log on our stderr
    };

    static std::expected<std::unique_ptr<TestMediaServer>, QString> start(const Options &options);
    ~TestMediaServer();
    TestMediaServer(const TestMediaServer &) = delete;
    TestMediaServer &operator=(const TestMediaServer &) = delete;

    [[nodiscard]] const MediaServerAccess &access() const { return m_access; }
    // Ends the server at once (SIGKILL): no goodbye reaches its clients.
    void kill();

private:
    TestMediaServer() = default;

    QProcess m_process;
    MediaServerAccess m_access;
};

// The options of the server kept in this source tree, or an error when Node or
// the server's packages are missing.
std::expected<TestMediaServer::Options, QString> bundledTestMediaServer();

} // namespace kelvara::backend
