#pragma once

#include "platform/permissions/permission_service.h"

#include <QString>

namespace kelvara::platform {

// Where the camera permission comes from.
struct CameraPortal {
    bool sandboxed = false; // inside a sandbox only the desktop portal grants the camera
    QString service;        // the portal's bus name
};

// A plain Linux program may open every camera and microphone its user may. Inside a sandbox
// (Flatpak) the desktop portal's camera access decides for the camera, asking the user the
// first time; the microphone comes with the sandbox's own grant.
class LinuxPermissionService final : public PermissionService {
    Q_OBJECT
public:
    // This process's sandbox and the session bus's portal.
    [[nodiscard]] static CameraPortal portalOfThisProcess();

    explicit LinuxPermissionService(CameraPortal portal, QObject *parent = nullptr);

    QCoro::Task<PermissionStatus> status(DeviceKind kind) override;
    QCoro::Task<PermissionStatus> request(DeviceKind kind) override;

Q_SIGNALS:
    // The portal answered the camera request that was out.
    void cameraAnswered(kelvara::platform::PermissionStatus status);

private:
    QCoro::Task<PermissionStatus> accessCamera();

    CameraPortal m_portal;
    bool m_cameraGranted = false; // the portal remembers the answer; so does this run
    bool m_askingForCamera = false;
};

} // namespace kelvara::platform
