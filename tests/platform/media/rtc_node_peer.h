#pragma once

#include "support/node_json_lines_process.h"
#include "support/state_wait.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace kelvara::testing {

struct RtcNodePeerOptions {
    QString colour; // "#rrggbb": the ground of its camera, and its screen share's variant of it
};

// A participant of the official LiveKit SDK for Node (tests/sfu/conformance),
// driven through JSON lines on its standard streams. Commands: connect, publishVideo,
// publishAudio, shareScreen, stopScreenShare, mute, sendData, setMetadata, stats.
class RtcNodePeer {
public:
    explicit RtcNodePeer(const RtcNodePeerOptions &options = {});

    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] QString whyNotReady() const { return m_error; }

    // Runs one command; its result, or nullopt with lastError() on an error or timeout.
    std::optional<QJsonObject> call(const QString &command, QJsonObject arguments = {},
                                    int timeoutMs = kStateWaitMs);
    [[nodiscard]] QString lastError() const { return m_process.lastError(); }

    // Events so far, as the peer reported them ({"event": name, ...}).
    [[nodiscard]] const QList<QJsonObject> &events() const { return m_process.events(); }
    // Waits for an event of that name whose fields include every field of match.
    bool waitForEvent(const QString &name, const QJsonObject &match = {},
                      int timeoutMs = kStateWaitMs)
    {
        return m_process.waitForEvents(name, 1, match, timeoutMs);
    }
    [[nodiscard]] bool hasEvent(const QString &name, const QJsonObject &match = {}) const
    {
        return m_process.countOf(name, match) > 0;
    }

    // Frames received so far on the remote track of that owner and kind (and source:
    // "camera", "screenShare", "microphone", when given); -1 when none.
    int framesOf(const QString &identity, const QString &kind, const QString &source = {});
    // The size of the newest video frame of that track, or an empty object.
    QJsonObject trackOf(const QString &identity, const QString &kind, const QString &source = {});

private:
    NodeJsonLinesProcess m_process;
    bool m_ready = false;
    QString m_error;
};

} // namespace kelvara::testing
