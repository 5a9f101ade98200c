#pragma once

#include "base/values/fields.h"

#include <QString>

namespace kelvara::core {

// The application's own package information.
struct PackageInfo {
    QString appName;
    QString packageName;
    QString version;
    QString buildNumber;
    QString buildSignature;
    QString installerStore;
};
KELVARA_FIELDS(PackageInfo, appName, packageName, version, buildNumber, buildSignature,
               installerStore);

// What the platform tells about the computer.
struct DeviceInfo {
    QString computerName;
    QString productName;
    QString kernelVersion;
};
KELVARA_FIELDS(DeviceInfo, computerName, productName, kernelVersion);

// Read once per process, then cached.
[[nodiscard]] const PackageInfo &packageInfo();
[[nodiscard]] const DeviceInfo &deviceInfo();

} // namespace kelvara::core
