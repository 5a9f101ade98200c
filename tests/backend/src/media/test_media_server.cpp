/*
 * Runs a Node media server as a child process and hands out what is needed to reach it. start
 * makes fresh keys, launches the process and blocks until it prints its port, so a returned server
 * already has its address. stop and resume freeze and thaw the process with signals and share
 * m_stopped, which the destructor relies on to wake a frozen server before asking it to leave.
 */
#include "test_media_server.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QUuid>

#include <csignal>

using namespace Qt::StringLiterals;

namespace kelvara::backend {
namespace {

// Id128 prints a UUID as 32 hex digits without dashes, so the key has 64 characters.
QString throwawayKey()
{
    return QUuid::createUuid().toString(QUuid::Id128) + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

std::expected<std::unique_ptr<TestMediaServer>, QString>
TestMediaServer::start(const Options &options)
{
    // From here each early return destroys this object, and its destructor ends a process that was
    // already launched.
    std::unique_ptr<TestMediaServer> server(new TestMediaServer);
    auto &access = server->m_access;
    access.apiKey = "kelvara-test";
    access.apiSecret = throwawayKey().toStdString();
    access.controlKey = throwawayKey().toStdString();
    access.controlHost = "127.0.0.1";

    auto &process = server->m_process;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"KELVARA_SFU_API_SECRET"_s, QString::fromStdString(access.apiSecret));
    environment.insert(u"KELVARA_SFU_CONTROL_KEY"_s, QString::fromStdString(access.controlKey));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(options.serverFolder);
    // Just stderr is passed through; stdout stays readable here, because the port arrives on it.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Port 0 lets the system pick a free port, so servers running side by side do not collide; the
    // real number is read back below.
    QStringList arguments{u"src/main.js"_s,
                          u"--port"_s,
                          u"0"_s,
                          u"--api-key"_s,
                          QString::fromStdString(access.apiKey),
                          u"--resume-grace-ms"_s,
                          QString::number(options.resumeGraceMs),
                          u"--ping-interval"_s,
                          QString::number(options.pingIntervalSeconds),
                          u"--ping-timeout"_s,
                          QString::number(options.pingTimeoutSeconds)};
    if (options.verbose)
        arguments.append(u"--verbose"_s);
    process.start(options.node, arguments);
    if (!process.waitForStarted(5000))
        return std::unexpected(u"node did not start: "_s + process.errorString());
    if (!process.waitForReadyRead(15000))
        return std::unexpected(u"the test media server printed no port"_s);
    const int port = QJsonDocument::fromJson(process.readLine()).object().value(u"port"_s).toInt();
    if (port <= 0 || port > 65535)
        return std::unexpected(u"the test media server printed no port"_s);
    access.controlPort = port;
    access.signalUrl = "ws://127.0.0.1:" + std::to_string(port);
    return server;
}

TestMediaServer::~TestMediaServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The server leaves when its stdin ends, which a frozen one would not read.
    resume();
    m_process.closeWriteChannel();
    // The server gets three seconds to leave by itself before it is killed.
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

void TestMediaServer::kill()
{
    m_process.kill();
    m_process.waitForFinished(3000);
}

void TestMediaServer::stop()
{
    // The running check matters: without a process the id is 0, and a signal sent to 0 goes to the
    // caller's own process group.
    if (m_process.state() != QProcess::NotRunning && !m_stopped)
        m_stopped = ::kill(static_cast<pid_t>(m_process.processId()), SIGSTOP) == 0;
}

void TestMediaServer::resume()
{
    // The flag is cleared once the signal was delivered, so after a failure resume can be tried
    // again.
    if (m_stopped && ::kill(static_cast<pid_t>(m_process.processId()), SIGCONT) == 0)
        m_stopped = false;
}

// Both paths are fixed at build time, so what they point to is checked at run time.
std::expected<TestMediaServer::Options, QString> bundledTestMediaServer()
{
    const QString folder = QStringLiteral(KELVARA_SFU_DIR);
    const QString node = QStringLiteral(KELVARA_NODE_PATH);
    if (node.isEmpty() || !QFileInfo(node).isExecutable())
        return std::unexpected(u"Node is not installed"_s);
    if (!QDir(folder).exists(u"node_modules"_s))
        return std::unexpected(u"the test media server's packages are missing (run tools/setup)"_s);
    return TestMediaServer::Options{.serverFolder = folder, .node = node};
}

} // namespace kelvara::backend
