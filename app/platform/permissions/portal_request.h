#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <qcorotask.h>

#include <optional>

class QDBusMessage;
class QDBusServiceWatcher;

namespace kelvara::platform {

// One call of the desktop portal that answers later, with a Response signal on a request
// object of its own. It listens on the path the portal will use before the call is made, so no
// answer is missed, and takes answers from the portal's connection only.
class PortalRequest final : public QObject {
    Q_OBJECT
public:
    PortalRequest(QDBusConnection bus, QString service, QObject *parent = nullptr);
    ~PortalRequest() override;

    // The options' "handle_token": it names the request object.
    [[nodiscard]] QString token() const { return m_token; }
    // The answer of the call: the portal's connection, and the request object it made (older
    // portals do not use the expected path). Answers come from then on.
    void accept(const QString &portalConnection, const QString &handle);
    // The portal's response code (0 granted, 1 cancelled, 2 refused otherwise); nothing when
    // the portal left the bus first or answered in another form.
    QCoro::Task<std::optional<uint>> response();

Q_SIGNALS:
    void finished();

private Q_SLOTS:
    // Takes every form of the signal, so that a malformed one ends the wait too.
    void onResponse(const QDBusMessage &signal);

private:
    struct Answer {
        QString sender;
        QString path;
        std::optional<uint> response;
    };

    void listenOn(const QString &path);
    void take(const Answer &answer);
    void finish(std::optional<uint> response);

    QDBusConnection m_bus;
    QString m_service;
    QString m_token;
    QString m_portalConnection;
    QStringList m_paths;
    QList<Answer> m_early; // before the call's answer named the portal
    QDBusServiceWatcher *m_watcher;
    bool m_finished = false;
    std::optional<uint> m_response;
};

} // namespace kelvara::platform
