#pragma once

#include "media/test_media_server.h"

#include <QByteArray>
#include <QColor>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace kelvara::testing {

// A publisher of the server itself; its colours are invalid where it shows the shared pattern.
struct SyntheticPublisher {
    QString identity;
    QString sid;
    QColor colour;
    QColor screenColour;
};

// What the server's joins tell clients about pings, in seconds.
struct SfuPingTimes {
    int interval = 5;
    int timeout = 15;
};

// The Node test media server, started on a free port of 127.0.0.1 for one
// test and driven through its control API.
class TestSfu {
public:
    explicit TestSfu(SfuPingTimes ping = {});

    [[nodiscard]] bool isRunning() const { return m_server != nullptr; }
    [[nodiscard]] QString whyNotRunning() const { return m_error; }
    [[nodiscard]] QUrl url() const;
    [[nodiscard]] const backend::MediaServerAccess &access() const { return m_server->access(); }
    [[nodiscard]] QString token(const QString &room, const QString &identity, int ttlSeconds = 600);
    // The server process dies for good, as in a crash.
    void kill() { m_server->kill(); }
    // The server process hangs (SIGSTOP) until resume (SIGCONT).
    void stop() { m_server->stop(); }
    void resume() { m_server->resume(); }
    // POST (or other method) to /control<path>; the JSON answer, or nullopt on an HTTP error.
    std::optional<QJsonDocument> control(const QString &path, const QJsonObject &body = {},
                                         const QByteArray &method = "POST");
    // A POST to /control<path> that runs no event loop, so what the server sends our rooms
    // meanwhile stays unread; whether it was answered with 200.
    bool controlLeavingInputUnread(const QString &path, const QJsonObject &body);

    // count publishers with a camera (identity, or identity-1..identity-N), showing colour
    // ("#rrggbb", "palette" for one each, or none for the shared pattern), and a screen share
    // when asked; empty on an error.
    QList<SyntheticPublisher> addSynthetic(const QString &room, const QString &identity,
                                           int count = 1, const QString &colour = {},
                                           bool screenShare = false);
    // quality: "excellent", "good", "poor" or "lost", told to everyone in the room.
    bool setQuality(const QString &room, const QString &identity, const QString &quality);
    // These speak at these levels (0..1); everyone else is quiet.
    bool setSpeakers(const QString &room, const QList<std::pair<QString, double>> &levels);

private:
    [[nodiscard]] QString controlKey() const;

    std::unique_ptr<backend::TestMediaServer> m_server;
    QString m_error;
};

} // namespace kelvara::testing
