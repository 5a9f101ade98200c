#include "support/started_client.h"

#include <QDeadlineTimer>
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
    for (const QByteArray &line : maps.split('\n')) {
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

} // namespace

StartedClient::StartedClient(const QString &program, QProcessEnvironment environment,
                             const QStringList &arguments)
{
    environment.insert(u"KELVARA_FIRST_PAINT_MAPS"_s, m_probe.filePath(u"maps"_s));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, arguments);
    m_process.waitForStarted(5000);
}

StartedClient::~StartedClient()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(5000);
}

bool StartedClient::waitForOutput(const QByteArray &text, std::chrono::milliseconds atMost)
{
    const QDeadlineTimer deadline(atMost);
    while (!m_output.contains(text)) {
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired()) {
            m_output += m_process.readAll();
            return m_output.contains(text);
        }
        m_process.waitForReadyRead(100);
        m_output += m_process.readAll();
    }
    return true;
}

QStringList StartedClient::librariesNow() const
{
    return librariesIn(contentsOf(u"/proc/%1/maps"_s.arg(m_process.processId())));
}

QStringList StartedClient::librariesAtFirstPaint() const
{
    return librariesIn(contentsOf(m_probe.filePath(u"maps"_s)));
}

QStringList librariesNamed(const QStringList &libraries, const QStringList &prefixes)
{
    QStringList named;
    for (const QString &library : libraries) {
        for (const QString &prefix : prefixes) {
            if (library.startsWith(prefix)) {
                named.append(library);
                break;
            }
        }
    }
    return named;
}

} // namespace kelvara::testing
