#include "support/client_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

ClientProcess::ClientProcess(QProcessEnvironment environment)
{
    m_process.setProcessEnvironment(std::move(environment));
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ClientProcess::~ClientProcess()
{
    stop();
}

bool ClientProcess::start(const QString &program, const QStringList &arguments)
{
    m_process.start(program, arguments);
    return m_process.waitForStarted(10000);
}

bool ClientProcess::waitForOutput(QByteArrayView text, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    while (!m_output.contains(text)) {
        if (m_process.state() == QProcess::NotRunning || timer.elapsed() >= timeout.count())
            break;
        m_process.waitForReadyRead(100);
        m_output += m_process.readAll();
    }
    m_output += m_process.readAll();
    return m_output.contains(text);
}

namespace {

// utime + stime in clock ticks, from /proc/<pid>/stat (fields 14 and 15, after the name's ')').
qint64 processorTicks(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

} // namespace

bool ClientProcess::waitUntilIdle(std::chrono::milliseconds quiet,
                                  std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    QElapsedTimer still;
    still.start();
    qint64 last = processorTicks(m_process.processId());
    while (last >= 0 && timer.elapsed() < timeout.count()) {
        m_process.waitForReadyRead(100);
        m_output += m_process.readAll();
        const qint64 now = processorTicks(m_process.processId());
        if (now != last) {
            last = now;
            still.restart();
        } else if (still.elapsed() >= quiet.count()) {
            return true;
        }
    }
    return false;
}

QStringList ClientProcess::mappedFiles() const
{
    QFile maps(u"/proc/%1/maps"_s.arg(m_process.processId()));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    QSet<QString> seen;
    // address perms offset device inode path: the path starts at the first '/' after the inode.
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash < 0)
            continue;
        const QString path = QString::fromLocal8Bit(line.mid(slash));
        if (!seen.contains(path)) {
            seen.insert(path);
            files << path;
        }
    }
    return files;
}

qint64 ClientProcess::residentKilobytes() const
{
    QFile status(u"/proc/%1/status"_s.arg(m_process.processId()));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void ClientProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool prepareGuestSession(const QString &program, const QProcessEnvironment &environment,
                         QByteArray *why)
{
    QProcess signIn;
    signIn.setProcessEnvironment(environment);
    signIn.setProcessChannelMode(QProcess::MergedChannels);
    signIn.start(program, {});
    const bool done = signIn.waitForFinished(60000) &&
                      signIn.exitStatus() == QProcess::NormalExit && signIn.exitCode() == 0;
    if (!done && why)
        *why = signIn.readAll();
    if (signIn.state() != QProcess::NotRunning) {
        signIn.kill();
        signIn.waitForFinished(5000);
    }
    return done;
}

} // namespace kelvara::testing
