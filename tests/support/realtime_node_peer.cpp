#include "support/realtime_node_peer.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

RealtimeNodePeer::RealtimeNodePeer()
{
    const QString dir = QStringLiteral(KELVARA_REALTIME_PEER_DIR);
    if (!QFile::exists(dir + u"/node_modules/centrifuge/package.json"_s)) {
        m_error = u"tests/realtime-peer/node_modules is missing: run tools/setup"_s;
        return;
    }
    // It disconnects and ends when its stdin closes.
    m_ready = m_process.start(dir, {u"peer.mjs"_s});
    if (!m_ready)
        m_error = m_process.lastError();
}

std::optional<QJsonObject> RealtimeNodePeer::call(const QString &command, QJsonObject arguments,
                                                  int timeoutMs)
{
    return m_process.call(command, std::move(arguments), timeoutMs);
}

} // namespace kelvara::testing
