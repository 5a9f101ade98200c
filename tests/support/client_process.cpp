/*
 * Runs a client program as a child process and tells a test what it prints, which libraries it
 * maps and when it has gone quiet. Output gathers in one buffer that grows only when a wait, a
 * stop or a kill drains the pipe, so it can lag behind the child between those calls. Library
 * lists come from maps texts, read live from /proc or from the file the child is told to write.
 */
#include "support/client_process.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace kelvara::testing {
namespace {

// The file names of the shared objects a maps text lists, each once.
QStringList librariesIn(const QByteArray &maps)
{
    QSet<QString> names;
    // address perms offset device inode path: the path starts at the first '/' after the inode.
    for (const QByteArray &line : maps.split('\n')) {
        // A line such as "7f00-7f10 r-xp 0 08:01 42 /usr/lib/libz.so.1" gives "libz.so.1";
        // anonymous mappings and [heap] have no slash and are passed over.
        const qsizetype path = line.indexOf('/');
        if (path < 0)
            continue;
        const QString name = QFileInfo(QString::fromLocal8Bit(line.mid(path))).fileName();
        if (name.contains(u".so"_s))
            names.insert(name);
    }
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// utime + stime in clock ticks, from /proc/<pid>/stat (fields 14 and 15, after the name's ')').
qint64 processorTicks(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The name may itself hold spaces or parentheses, so counting starts two characters past the
    // last ')': field 3 becomes index 0, and fields 14 and 15 become 11 and 12.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

} // namespace

ClientProcess::ClientProcess(QProcessEnvironment environment)
{
    // Has to be set before start(), as a running process keeps the environment it began with.
    environment.insert(u"KELVARA_FIRST_PAINT_MAPS"_s, m_probe.filePath(u"maps"_s));
    m_process.setProcessEnvironment(environment);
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

void ClientProcess::readOutput()
{
    m_output += m_process.readAll();
}

bool ClientProcess::waitForOutput(QByteArrayView text, std::chrono::milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    readOutput();
    // Each wait is at most 100 ms, so an exit or the deadline is noticed soon; reading after it
    // keeps text printed just before the exit.
    while (!m_output.contains(text) && isRunning() && !deadline.hasExpired()) {
        m_process.waitForReadyRead(100);
        readOutput();
    }
    return m_output.contains(text);
}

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
        readOutput();
        const qint64 now = processorTicks(m_process.processId());
        // Any change restarts the quiet period: with `quiet` at 1000 ms, work seen at 700 ms moves
        // the earliest success to about 1700 ms. Once the process is gone the count becomes -1,
        // which ends the loop with false.
        if (now != last) {
            last = now;
            still.restart();
        } else if (still.elapsed() >= quiet.count()) {
            return true;
        }
    }
    return false;
}

bool ClientProcess::waitForExit(std::chrono::milliseconds timeout)
{
    const bool ended = !isRunning() || m_process.waitForFinished(int(timeout.count()));
    readOutput();
    return ended;
}

std::optional<int> ClientProcess::exitCode() const
{
    if (isRunning() || m_process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return m_process.exitCode();
}

QStringList ClientProcess::librariesNow() const
{
    return librariesIn(contentsOf(u"/proc/%1/maps"_s.arg(m_process.processId())));
}

QStringList ClientProcess::librariesAtFirstPaint() const
{
    return librariesIn(contentsOf(m_probe.filePath(u"maps"_s)));
}

void ClientProcess::stop()
{
    if (!isRunning())
        return;
    m_process.terminate();
    // A process still there after five seconds is ended by the member kill(), not the system call.
    if (!m_process.waitForFinished(5000))
        kill();
    readOutput();
}

void ClientProcess::kill()
{
    if (!isRunning())
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
    readOutput();
}

QStringList librariesNamed(const QStringList &libraries, const QStringList &prefixes)
{
    QStringList named;
    for (const QString &library : libraries) {
        for (const QString &prefix : prefixes) {
            if (library.startsWith(prefix)) {
                named.append(library);
                // A library that fits two prefixes is still listed once.
                break;
            }
        }
    }
    return named;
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
    // Still running here means the 60 seconds ran out; `why` then holds what was printed up to
    // that point.
    if (signIn.state() != QProcess::NotRunning) {
        signIn.kill();
        signIn.waitForFinished(5000);
    }
    return done;
}

} // namespace kelvara::testing
