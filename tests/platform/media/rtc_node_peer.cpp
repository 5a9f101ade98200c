#include "rtc_node_peer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

RtcNodePeer::RtcNodePeer(const RtcNodePeerOptions &options)
{
    const QString dir = QStringLiteral(KELVARA_SFU_DIR);
    if (!QFile::exists(dir + u"/node_modules/@livekit/rtc-node/package.json"_s)) {
        m_error = u"@livekit/rtc-node is not installed: run npm ci in tests/sfu"_s;
        return;
    }
    m_process.setWorkingDirectory(dir);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                     [this] { readLines(); });
    QStringList arguments{u"conformance/rtc_node_peer.mjs"_s};
    if (!options.colour.isEmpty())
        arguments << u"--colour"_s << options.colour;
    m_process.start(QStringLiteral(KELVARA_NODE_PATH), arguments);
    if (!waitForEvent(u"ready"_s, {}, 15000))
        m_error = u"the LiveKit Node peer did not start: "_s + m_process.errorString();
    else
        m_ready = true;
}

RtcNodePeer::~RtcNodePeer()
{
    m_process.closeWriteChannel(); // it leaves the room and ends when stdin closes
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(1000);
    }
}

void RtcNodePeer::readLines()
{
    m_buffer += m_process.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        // The SDK logs JSON lines of its own on the same stream; they carry a "level".
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        if (object.contains(u"event"_s))
            m_events.append(object);
        else if (object.contains(u"id"_s))
            m_answers.append(object);
    }
}

std::optional<QJsonObject> RtcNodePeer::call(const QString &command, QJsonObject arguments,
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
    if (!QTest::qWaitFor([&] { return answered() != m_answers.end(); }, timeoutMs)) {
        m_error = command + u": no answer"_s;
        return std::nullopt;
    }
    const QJsonObject answer = *answered();
    m_answers.erase(answered());
    if (answer.contains(u"error"_s)) {
        m_error = command + u": "_s + answer.value(u"error"_s).toString();
        return std::nullopt;
    }
    return answer.value(u"result"_s).toObject();
}

bool RtcNodePeer::hasEvent(const QString &name, const QJsonObject &match) const
{
    return std::ranges::any_of(m_events, [&](const QJsonObject &event) {
        if (event.value(u"event"_s).toString() != name)
            return false;
        for (auto it = match.begin(); it != match.end(); ++it) {
            if (event.value(it.key()) != it.value())
                return false;
        }
        return true;
    });
}

bool RtcNodePeer::waitForEvent(const QString &name, const QJsonObject &match, int timeoutMs)
{
    return QTest::qWaitFor([&] { return hasEvent(name, match); }, timeoutMs);
}

QJsonObject RtcNodePeer::trackOf(const QString &identity, const QString &kind,
                                 const QString &source)
{
    const auto stats = call(u"stats"_s);
    if (!stats)
        return {};
    for (const auto &value : stats->value(u"tracks"_s).toArray()) {
        QJsonObject track = value.toObject();
        if (track.value(u"identity"_s).toString() == identity &&
            track.value(u"kind"_s).toString() == kind &&
            (source.isEmpty() || track.value(u"source"_s).toString() == source))
            return track;
    }
    return {};
}

int RtcNodePeer::framesOf(const QString &identity, const QString &kind, const QString &source)
{
    const QJsonObject track = trackOf(identity, kind, source);
    return track.isEmpty() ? -1 : track.value(u"frames"_s).toInt();
}

} // namespace kelvara::testing
