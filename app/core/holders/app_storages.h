#pragma once

#include "core/locator/service_locator.h"

namespace kelvara::core {

// closeAppStorages: closes the local database (queued queries first) and the change streams
// of the key-value cache, where they are registered. For the end of the process: neither
// may be used afterwards.
void closeAppStorages(ServiceLocator &locator);

} // namespace kelvara::core
