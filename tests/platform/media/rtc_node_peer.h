#pragma once

#include "support/state_wait.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>

#include <functional>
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
    ~RtcNodePeer();

    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] QString whyNotReady() const { return m_error; }

    // Runs one command; its result, or nullopt with lastError() on an error or timeout.
    std::optional<QJsonObject> call(const QString &command, QJsonObject arguments = {},
                                    int timeoutMs = kStateWaitMs);
    [[nodiscard]] QString lastError() const { return m_error; }

    // Events so far, as the peer reported them ({"event": name, ...}).
    [[nodiscard]] const QList<QJsonObject> &events() const { return m_events; }
    // Waits for an event of that name whose fields include every field of match.
    bool waitForEvent(const QString &name, const QJsonObject &match = {},
                      int timeoutMs = kStateWaitMs);
    [[nodiscard]] bool hasEvent(const QString &name, const QJsonObject &match = {}) const;

    // Frames received so far on the remote track of that owner and kind (and source:
    // "camera", "screenShare", "microphone", when given); -1 when none.
    int framesOf(const QString &identity, const QString &kind, const QString &source = {});
    // The size of the newest video frame of that track, or an empty object.
    QJsonObject trackOf(const QString &identity, const QString &kind, const QString &source = {});

private:
    void readLines();

    QProcess m_process;
    QByteArray m_buffer;
    QList<QJsonObject> m_events;
    QList<QJsonObject> m_answers;
    int m_nextId = 0;
    bool m_ready = false;
    QString m_error;
};

} // namespace kelvara::testing
