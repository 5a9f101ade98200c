/*
 * Turns acquire and release into Inhibit and UnInhibit calls on the session bus, blocking on
 * neither. m_wanted records what the caller asked for, m_cookie what the screen saver granted, and
 * m_inhibiting that an answer is still due, so they can disagree while a call is out. A cookie
 * nobody wants any more is given back by whichever step meets it: release, the destructor, or
 * inhibit when its answer arrives.
 */
#include "platform/wake_lock/screen_saver_wake_lock.h"

#include "base/state/detach.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QLoggingCategory>
#include <QPointer>

#include <qcoro/qcorodbuspendingcall.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {

Q_LOGGING_CATEGORY(lcWakeLock, "kelvara.wake_lock")

const QString kPath = u"/org/freedesktop/ScreenSaver"_s;
const QString kInterface = u"org.freedesktop.ScreenSaver"_s;

// Nothing waits for the answer: a screen saver that went keeps nothing to let go of.
void letGo(const QString &service, uint cookie)
{
    auto call = QDBusMessage::createMethodCall(service, kPath, kInterface, u"UnInhibit"_s);
    call << cookie;
    QDBusConnection::sessionBus().send(call);
}

} // namespace

ScreenSaverWakeLock::ScreenSaverWakeLock(QString service, QObject *parent)
    : QObject(parent)
    , m_service(std::move(service))
{
}

ScreenSaverWakeLock::~ScreenSaverWakeLock()
{
    if (m_cookie)
        letGo(m_service, *m_cookie);
}

void ScreenSaverWakeLock::acquire()
{
    if (m_wanted)
        return;
    m_wanted = true;
    // Acquire, release and acquire again before the first answer sends one Inhibit: the call still
    // out finds m_wanted true and keeps its cookie.
    if (!m_cookie && !m_inhibiting)
        detach(inhibit(), u"Keeping the screen awake"_s);
}

void ScreenSaverWakeLock::release()
{
    if (!m_wanted)
        return;
    m_wanted = false;
    // While an Inhibit call is out, its answer lets go of the cookie.
    if (const auto cookie = std::exchange(m_cookie, std::nullopt))
        letGo(m_service, *cookie);
}

QCoro::Task<> ScreenSaverWakeLock::inhibit()
{
    // The object may be destroyed while the coroutine is suspended, so after the co_await its
    // members are touched only once this pointer is checked, and the service name is a local copy.
    const QPointer<ScreenSaverWakeLock> self(this);
    const QString service = m_service;
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        reportOnce(u"there is no session bus"_s);
        co_return;
    }
    auto call = QDBusMessage::createMethodCall(service, kPath, kInterface, u"Inhibit"_s);
    call << u"Kelvara"_s << u"A meeting is on the screen"_s;
    m_inhibiting = true;
    const QDBusPendingCall pending = bus.asyncCall(call);
    const QDBusMessage reply = co_await pending;
    const QVariant answer = reply.arguments().value(0);
    // An empty argument list gives an invalid QVariant above, so it counts as a refusal just as an
    // error reply does.
    const bool granted =
        reply.type() == QDBusMessage::ReplyMessage && answer.typeId() == QMetaType::UInt;
    if (self)
        m_inhibiting = false;
    // A refusal leaves m_wanted set and no cookie; Inhibit is tried again only after a release and
    // a new acquire.
    if (!granted) {
        if (self)
            reportOnce(reply.errorName() + u' ' + reply.errorMessage());
        co_return;
    }
    const uint cookie = answer.toUInt();
    // Destroyed or let go meanwhile: nothing keeps what was granted.
    if (!self || !m_wanted) {
        letGo(service, cookie);
        co_return;
    }
    m_cookie = cookie;
}

void ScreenSaverWakeLock::reportOnce(const QString &why)
{
    if (std::exchange(m_reported, true))
        return;
    qCWarning(lcWakeLock).noquote() << "The screen may blank during meetings:" << why;
}

} // namespace kelvara::platform
