#include "support/node_json_lines_process.h"

#include <QJsonDocument>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

NodeJsonLinesProcess::NodeJsonLinesProcess()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                     [this] { readLines(); });
}

NodeJsonLinesProcess::~NodeJsonLinesProcess()
{
    stop();
}

bool NodeJsonLinesProcess::start(const QString &folder, const QStringList &arguments, int timeoutMs)
{
    m_process.setWorkingDirectory(folder);
    m_process.start(QStringLiteral(KELVARA_NODE_PATH), arguments);
    if (waitForEvents(u"ready"_s, 1, {}, timeoutMs))
        return true;
    m_error = u"the Node program "_s + arguments.value(0) + u" did not start: "_s +
              m_process.errorString();
    return false;
}

void NodeJsonLinesProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

void NodeJsonLinesProcess::readLines()
{
    m_buffer += m_process.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        // A library may log lines of its own on the same stream: they carry neither key.
        const QJsonObject object = QJsonDocument::fromJson(m_buffer.left(end)).object();
        m_buffer.remove(0, end + 1);
        if (object.contains(u"event"_s))
            m_events.append(object);
        else if (object.contains(u"id"_s))
            m_answers.append(object);
    }
}

std::optional<QJsonObject> NodeJsonLinesProcess::call(const QString &command, QJsonObject arguments,
                                                      int timeoutMs)
{
    const int id = ++m_nextId;
    arguments.insert(u"id"_s, id);
    arguments.insert(u"command"_s, command);
    m_process.write(QJsonDocument(arguments).toJson(QJsonDocument::Compact) + '\n');
    const auto answered = [&] {
        return std::ranges::find_if(
            m_answers, [&](const QJsonObject &a) { return a.value(u"id"_s).toInt() == id; });
    };
    m_errorCode = 0;
    if (!QTest::qWaitFor([&] { return answered() != m_answers.end(); }, timeoutMs)) {
        m_error = command + u": no answer"_s;
        return std::nullopt;
    }
    const QJsonObject answer = *answered();
    m_answers.erase(answered());
    if (answer.contains(u"error"_s)) {
        m_error = command + u": "_s + answer.value(u"error"_s).toString();
        m_errorCode = answer.value(u"code"_s).toInt();
        return std::nullopt;
    }
    return answer.value(u"result"_s).toObject();
}

int NodeJsonLinesProcess::countOf(const QString &name, const QJsonObject &match) const
{
    return int(std::ranges::count_if(m_events, [&](const QJsonObject &event) {
        if (event.value(u"event"_s).toString() != name)
            return false;
        for (auto it = match.begin(); it != match.end(); ++it)
            if (event.value(it.key()) != it.value())
                return false;
        return true;
    }));
}

bool NodeJsonLinesProcess::waitForEvents(const QString &name, int count, const QJsonObject &match,
                                         int timeoutMs)
{
    return QTest::qWaitFor([&] { return countOf(name, match) >= count; }, timeoutMs);
}

} // namespace kelvara::testing
