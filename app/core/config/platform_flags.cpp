#include "core/config/platform_flags.h"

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
    // The build the program answers as is the Windows one, whatever it runs on.
    static const PlatformFlags computed{};
    return overridden() ? *overridden() : computed;
}

void overridePlatformFlags(std::optional<PlatformFlags> flags)
{
    overridden() = flags;
}

} // namespace kelvara::core
