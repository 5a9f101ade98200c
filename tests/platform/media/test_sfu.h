#pragma once

#include "media/test_media_server.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace kelvara::testing {

// The Node test media server, started on a free port of 127.0.0.1 for one
// test and driven through its control API.
class TestSfu {
public:
    TestSfu();

    [[nodiscard]] bool isRunning() const { return m_server != nullptr; }
    [[nodiscard]] QString whyNotRunning() const { return m_error; }
    [[nodiscard]] QUrl url() const;
    [[nodiscard]] const backend::MediaServerAccess &access() const { return m_server->access(); }
    [[nodiscard]] QString token(const QString &room, const QString &identity, int ttlSeconds = 600);
    // The server process dies for good, as in a crash.
    void kill() { m_server->kill(); }
    // POST (or other method) to /control<path>; the JSON answer, or nullopt on an HTTP error.
    std::optional<QJsonDocument> control(const QString &path, const QJsonObject &body = {},
                                         const QByteArray &method = "POST");

private:
    [[nodiscard]] QString controlKey() const;

    std::unique_ptr<backend::TestMediaServer> m_server;
    QString m_error;
};

} // namespace kelvara::testing
