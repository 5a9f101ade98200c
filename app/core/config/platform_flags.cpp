#include "core/config/platform_flags.h"

#include <QString>

namespace kelvara::core {
namespace {

std::optional<PlatformFlags> &overridden()
{
    static std::optional<PlatformFlags> flags;
    return flags;
}

} // namespace

const PlatformFlags &platformFlags()
{
    // The build the program answers as is the Windows one, whatever it runs on; only the
    // meeting's handset form can be asked for, to work on it on a desktop.
    static const PlatformFlags computed{
        .handsetPlatformFlag = qEnvironmentVariable(kFormVariable) == QLatin1StringView("handset")};
    return overridden() ? *overridden() : computed;
}

void overridePlatformFlags(std::optional<PlatformFlags> flags)
{
    overridden() = flags;
}

} // namespace kelvara::core
