#include "support/realtime_node_peer.h"

#include <QFile>
#include <QJsonDocument>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

RealtimeNodePeer::RealtimeNodePeer()
{
    const QString dir = QStringLiteral(KELVARA_REALTIME_PEER_DIR);
    if (!QFile::exists(dir + u"/node_modules/centrifuge/package.json"_s)) {
        m_error = u"tests/realtime-peer/node_modules is missing: run tools/setup"_s;
        return;
    }
    m_process.setWorkingDirectory(dir);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                     [this] { readLines(); });
    m_process.start(QStringLiteral(KELVARA_NODE_PATH), {u"peer.mjs"_s});
    if (!waitForEvents(u"ready"_s, 1, {}, 15000))
        m_error = u"the real-time Node peer did not start: "_s + m_process.errorString();
    else
        m_ready = true;
}

RealtimeNodePeer::~RealtimeNodePeer()
{
    m_process.closeWriteChannel(); // it disconnects and ends when stdin closes
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

void RealtimeNodePeer::readLines()
{
    m_buffer += m_process.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QJsonObject object = QJsonDocument::fromJson(m_buffer.left(end)).object();
        m_buffer.remove(0, end + 1);
        if (object.contains(u"event"_s))
            m_events.append(object);
        else if (object.contains(u"id"_s))
            m_answers.append(object);
    }
}

std::optional<QJsonObject> RealtimeNodePeer::call(const QString &command, QJsonObject arguments,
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

int RealtimeNodePeer::countOf(const QString &name, const QJsonObject &match) const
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

bool RealtimeNodePeer::waitForEvents(const QString &name, int count, const QJsonObject &match,
                                     int timeoutMs)
{
    return QTest::qWaitFor([&] { return countOf(name, match) >= count; }, timeoutMs);
}

} // namespace kelvara::testing
