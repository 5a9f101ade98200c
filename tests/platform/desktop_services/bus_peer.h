#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace kelvara::testing {

// Another program on the session bus: a connection of its own (so calls to it really cross
// the bus) owning a service name and serving one object.
class BusPeer {
public:
    BusPeer(const QString &service, const QString &path, QObject *object);
    ~BusPeer();
    BusPeer(const BusPeer &) = delete;
    BusPeer &operator=(const BusPeer &) = delete;

    [[nodiscard]] bool isServing() const { return m_serving; }
    [[nodiscard]] QDBusConnection &bus() { return m_bus; }
    // The program ends: its name and object leave the bus.
    void leave();

    // The session bus is there (tools/test and runtests give a private one).
    [[nodiscard]] static bool sessionBusAvailable();
    // A name nobody else on the bus uses.
    [[nodiscard]] static QString uniqueServiceName(const QString &base);

private:
    QString m_name;
    QString m_service;
    QDBusConnection m_bus;
    bool m_serving = false;
};

} // namespace kelvara::testing
