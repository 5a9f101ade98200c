/*
 * Starts a Node script as a child process and sends it commands as JSON. The constructor decides
 * readiness once and keeps the reason when it fails; after that the track queries go through
 * call(), each with its own stats round trip.
 */
#include "rtc_node_peer.h"

#include <QFile>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

RtcNodePeer::RtcNodePeer(const RtcNodePeerOptions &options)
{
    const QString dir = QStringLiteral(KELVARA_SFU_DIR);
    if (!QFile::exists(dir + u"/node_modules/@livekit/rtc-node/package.json"_s)) {
        m_error = u"@livekit/rtc-node is not installed: run npm ci in tests/sfu"_s;
        return;
    }
    QStringList arguments{u"conformance/rtc_node_peer.mjs"_s};
    if (!options.colour.isEmpty())
        arguments << u"--colour"_s << options.colour;
    // It leaves the room and ends when its stdin closes.
    m_ready = m_process.start(dir, arguments);
    if (!m_ready)
        m_error = m_process.lastError();
}

std::optional<QJsonObject> RtcNodePeer::call(const QString &command, QJsonObject arguments,
                                             int timeoutMs)
{
    return m_process.call(command, std::move(arguments), timeoutMs);
}

// Returns the first listed track that fits. An empty source matches whatever the source is, so
// pass one when an identity sends both camera and screen video. A failed stats call looks the same
// as no match.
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
    // 0 means the track is listed but has no frames yet, while -1 means it was not found.
    return track.isEmpty() ? -1 : track.value(u"frames"_s).toInt();
}

} // namespace kelvara::testing
