#include "support/backend_process.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

BackendProcess::~BackendProcess()
{
    stop();
}

void BackendProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000))
        m_process.kill();
}

bool BackendProcess::start(const QString &folder)
{
    m_caFile = QDir(folder).filePath(u"certificates/ca.pem"_s);
    QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                     [this] { m_errors += m_process.readAllStandardError(); });
    m_process.start(QString::fromUtf8(KELVARA_BACKEND_PATH),
                    {u"--certificates"_s, QDir(folder).filePath(u"certificates"_s)});
    if (!m_process.waitForStarted(10000))
        return false;
    QByteArray line;
    while (!line.contains('\n') && m_process.state() == QProcess::Running)
        if (m_process.waitForReadyRead(60000))
            line += m_process.readAllStandardOutput();
        else
            return false;
    QProcess writer;
    writer.start(QString::fromUtf8(KELVARA_TOOLS_DIR) + u"/local-network-config"_s,
                 {QString::fromUtf8(line.trimmed())});
    if (!writer.waitForFinished(10000) || writer.exitCode() != 0)
        return false;
    m_configFile = QDir(folder).filePath(u"network_config.json"_s);
    QFile file(m_configFile);
    return file.open(QIODevice::WriteOnly) && file.write(writer.readAllStandardOutput()) > 0;
}

std::optional<QString> BackendProcess::codeSentTo(const QString &phone)
{
    const QRegularExpression sent(u"mailbox \\+%1: sign-in code (\\d+)"_s.arg(phone));
    std::optional<QString> code;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            auto matches = sent.globalMatch(QString::fromUtf8(m_errors));
            while (matches.hasNext())
                code = matches.next().captured(1);
            return code.has_value();
        },
        10000));
    return code;
}

} // namespace kelvara::testing
