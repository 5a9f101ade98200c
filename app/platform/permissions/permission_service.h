#pragma once

#include <QObject>

#include <qcorotask.h>

namespace kelvara::platform {

enum class DeviceKind { Camera, Microphone };

enum class PermissionStatus { Granted, Denied, PermanentlyDenied, Restricted };

// Whether this program may open the camera or the microphone, and asking the user for it.
class PermissionService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PermissionService() override = default;

    virtual QCoro::Task<PermissionStatus> status(DeviceKind kind) = 0;
    // Asks when the system would; answers the status that follows.
    virtual QCoro::Task<PermissionStatus> request(DeviceKind kind) = 0;
};

[[nodiscard]] inline bool isGranted(PermissionStatus status)
{
    return status == PermissionStatus::Granted;
}

} // namespace kelvara::platform
