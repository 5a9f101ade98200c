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
        // What every join tells the client: ping this often, and count the link as lost
        // after the timeout without a pong.
        int pingIntervalSeconds = 5;
        int pingTimeoutSeconds = 15;
        bool verbose = false; // the server's log on our stderr
    };

    static std::expected<std::unique_ptr<TestMediaServer>, QString> start(const Options &options);
    ~TestMediaServer();
    TestMediaServer(const TestMediaServer &) = delete;
    TestMediaServer &operator=(const TestMediaServer &) = delete;

    [[nodiscard]] const MediaServerAccess &access() const { return m_access; }
    // Ends the server at once (SIGKILL): no goodbye reaches its clients.
    void kill();
    // Freezes the server (SIGSTOP), as a hung one: its sockets stay open but nothing is
    // answered until resume (SIGCONT).
    void stop();
    void resume();

private:
    TestMediaServer() = default;

    QProcess m_process;
    MediaServerAccess m_access;
    bool m_stopped = false;
};

// The options of the server kept in this source tree, or an error when Node or
// the server's packages are missing.
std::expected<TestMediaServer::Options, QString> bundledTestMediaServer();

} // namespace kelvara::backend
