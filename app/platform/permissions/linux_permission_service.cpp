/*
 * Answers permission questions for the camera and microphone, going to the desktop portal over
 * D-Bus only for a camera inside a sandbox. status reads what this run already knows, while
 * request may start accessCamera, which checks for a camera, asks the portal and waits for its
 * signal through a PortalRequest. Requests that overlap share one question by way of
 * m_askingForCamera and the cameraAnswered signal. The object may be destroyed during a wait, so a
 * QPointer is tested before members are used again.
 */
#include "platform/permissions/linux_permission_service.h"

#include "platform/permissions/portal_request.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>

#include <qcoro/qcorodbuspendingcall.h>
#include <qcoro/qcorosignal.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform {
namespace {

Q_LOGGING_CATEGORY(lcPermissions, "kelvara.permissions")

const QString kPortalPath = u"/org/freedesktop/portal/desktop"_s;
const QString kCameraInterface = u"org.freedesktop.portal.Camera"_s;

QDBusMessage portalCall(const CameraPortal &portal, const QString &interface, const QString &method,
                        const QVariantList &arguments)
{
    auto call = QDBusMessage::createMethodCall(portal.service, kPortalPath, interface, method);
    call.setArguments(arguments);
    return call;
}

// True for anything but a normal reply, error replies included, so the reply's arguments mean
// something only after false.
bool failed(const QDBusMessage &reply, const char *what)
{
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCWarning(lcPermissions).noquote()
            << what << "failed:" << reply.errorName() << reply.errorMessage();
        return true;
    }
    return false;
}

// The portal's response codes: 0 granted, 1 the user said no, 2 refused without asking (the
// user said no before, or the portal cannot ask).
PermissionStatus statusOfResponse(uint response)
{
    switch (response) {
    case 0:
        return PermissionStatus::Granted;
    case 1:
        return PermissionStatus::Denied;
    // Code 2 lands here, and so does any unknown code, so an unexpected answer never counts as
    // granted.
    default:
        return PermissionStatus::PermanentlyDenied;
    }
}

} // namespace

CameraPortal LinuxPermissionService::portalOfThisProcess()
{
    // The file's presence decides sandboxed; the service name matters only when that is true,
    // since request returns earlier otherwise.
    return {QFileInfo::exists(u"/.flatpak-info"_s), u"org.freedesktop.portal.Desktop"_s};
}

LinuxPermissionService::LinuxPermissionService(CameraPortal portal, QObject *parent)
    : PermissionService(parent)
    , m_portal(std::move(portal))
{
}

QCoro::Task<PermissionStatus> LinuxPermissionService::status(DeviceKind kind)
{
    // Inside the sandbox only asking tells: until then the camera counts as not granted.
    const bool granted = kind == DeviceKind::Microphone || !m_portal.sandboxed || m_cameraGranted;
    co_return granted ? PermissionStatus::Granted : PermissionStatus::Denied;
}

QCoro::Task<PermissionStatus> LinuxPermissionService::request(DeviceKind kind)
{
    // A grant ends the questions for this run; a denial is not kept, so the next request asks the
    // portal again.
    if (kind == DeviceKind::Microphone || !m_portal.sandboxed || m_cameraGranted)
        co_return PermissionStatus::Granted;
    // One question to the user at a time: a second request shares the first one's answer.
    if (m_askingForCamera) {
        const PermissionStatus shared =
            co_await qCoro(this, &LinuxPermissionService::cameraAnswered);
        co_return shared;
    }
    // Set before the first wait, so that a request made meanwhile takes the branch above.
    m_askingForCamera = true;
    const QPointer<LinuxPermissionService> self(this);
    const PermissionStatus status = co_await accessCamera();
    if (self) {
        // Both flags are settled before the signal, because it can resume waiting requests whose
        // callers may ask again straight away: they then find either the grant or no question
        // pending.
        m_askingForCamera = false;
        m_cameraGranted = status == PermissionStatus::Granted;
        Q_EMIT cameraAnswered(status);
    }
    co_return status;
}

QCoro::Task<PermissionStatus> LinuxPermissionService::accessCamera()
{
    const QPointer<LinuxPermissionService> self(this);
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCWarning(lcPermissions) << "No session bus: the camera portal cannot be asked";
        co_return PermissionStatus::Denied;
    }

    // No camera: nothing to ask the user about. A portal that cannot tell is asked anyway.
    const QDBusPendingCall presenceCall =
        bus.asyncCall(portalCall(m_portal, u"org.freedesktop.DBus.Properties"_s, u"Get"_s,
                                 {kCameraInterface, u"IsCameraPresent"_s}));
    const QDBusMessage presence = co_await presenceCall;
    if (!self)
        co_return PermissionStatus::Denied;
    if (!failed(presence, "IsCameraPresent") && !presence.arguments().isEmpty()) {
        const QVariant present = presence.arguments().front().value<QDBusVariant>().variant();
        // Only a clear false ends here; an error, an empty reply or another type goes on to ask.
        if (present.typeId() == QMetaType::Bool && !present.toBool())
            co_return PermissionStatus::Restricted;
    }

    // Made before AccessCamera is sent, since its constructor already listens for the response and
    // its token must go into the options.
    PortalRequest request(bus, m_portal.service);
    const QVariantMap options{{u"handle_token"_s, request.token()}};
    const QDBusPendingCall accessCall =
        bus.asyncCall(portalCall(m_portal, kCameraInterface, u"AccessCamera"_s, {options}));
    const QDBusMessage access = co_await accessCall;
    if (!self || failed(access, "AccessCamera") || access.arguments().isEmpty())
        co_return PermissionStatus::Denied;
    // The reply's sender is the portal's connection; accept also judges signals that came before
    // this reply, so response below may return without waiting.
    request.accept(access.service(), access.arguments().front().value<QDBusObjectPath>().path());
    const std::optional<uint> response = co_await request.response();
    if (!self)
        co_return PermissionStatus::Denied;
    if (!response) {
        qCWarning(lcPermissions) << "The camera portal left the bus or answered in another form";
        co_return PermissionStatus::Denied;
    }
    co_return statusOfResponse(*response);
}

} // namespace kelvara::platform
