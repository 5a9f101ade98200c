#include "core/holders/app_storages.h"

#include "core/database/local_database.h"
#include "core/storage/key_value_cache.h"

namespace kelvara::core {

void closeAppStorages(ServiceLocator &locator)
{
    if (locator.isRegistered<LocalDatabase>())
        locator.locate<LocalDatabase>()->close();
    if (locator.isRegistered<KeyValueCache>())
        locator.locate<KeyValueCache>()->closeWatchers();
}

} // namespace kelvara::core
