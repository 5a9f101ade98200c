#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QUrl>

#include <optional>

namespace kelvara::testing {

// The Node test media server, started on a free port of 127.0.0.1 for one
// test and driven through its control API.
class TestSfu {
public:
    TestSfu();
    ~TestSfu();

    [[nodiscard]] bool isRunning() const { return m_port != 0; }
    [[nodiscard]] QString whyNotRunning() const { return m_error; }
    [[nodiscard]] QUrl url() const;
    [[nodiscard]] QString token(const QString &room, const QString &identity, int ttlSeconds = 600);
    // POST (or other method) to /control<path>; the JSON answer, or nullopt on an HTTP error.
    std::optional<QJsonDocument> control(const QString &path, const QJsonObject &body = {},
                                         const QByteArray &method = "POST");

private:
    QProcess m_process;
    quint16 m_port = 0;
    QString m_error;
};

} // namespace kelvara::testing
