#include "core/config/core_assets.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initCoreAssetsResource()
{
    Q_INIT_RESOURCE(core_assets);
}

namespace kelvara::core {

void initCoreAssets()
{
    static const bool done = [] {
        initCoreAssetsResource();
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace kelvara::core
