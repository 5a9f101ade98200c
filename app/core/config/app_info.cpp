#include "core/config/app_info.h"

#include <QCoreApplication>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace kelvara::core {

const PackageInfo &packageInfo()
{
    static const PackageInfo info{
        .appName = QCoreApplication::applicationName(),
        .packageName = u"kelvara"_s,
        .version = QCoreApplication::applicationVersion(),
        .buildNumber = {},
        .buildSignature = {},
        .installerStore = {},
    };
    return info;
}

const DeviceInfo &deviceInfo()
{
    static const DeviceInfo info{
        .computerName = QSysInfo::machineHostName(),
        .productName = QSysInfo::prettyProductName(),
        .kernelVersion = QSysInfo::kernelVersion(),
    };
    return info;
}

} // namespace kelvara::core
