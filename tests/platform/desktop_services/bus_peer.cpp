/*
 * Joins the session bus on a private connection, claims a service name and exports one object's
 * slots and properties there, until leave() or the destructor takes it off again.
 */
#include "bus_peer.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

BusPeer::BusPeer(const QString &service, const QString &path, QObject *object)
    : m_name(uniqueServiceName(u"peer"_s))
    , m_service(service)
    , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name))
{
    m_serving =
        m_bus.isConnected() && m_bus.registerService(service) &&
        m_bus.registerObject(
            path, object, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
}

BusPeer::~BusPeer()
{
    leave();
}

void BusPeer::leave()
{
    // The destructor after an explicit leave() stops here.
    if (!m_bus.isConnected())
        return;
    m_bus.unregisterService(m_service);
    QDBusConnection::disconnectFromBus(m_name);
    m_bus = QDBusConnection(m_name); // no longer connected
}

bool BusPeer::sessionBusAvailable()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
           QDBusConnection::sessionBus().isConnected();
}

QString BusPeer::uniqueServiceName(const QString &base)
{
    // Counts connection and service names alike: a first call with "peer" in process 42 gives
    // org.kelvara.test.peer.p42.n1.
    static int made = 0;
    return u"org.kelvara.test.%1.p%2.n%3"_s.arg(base)
        .arg(QCoreApplication::applicationPid())
        .arg(++made);
}

} // namespace kelvara::testing
