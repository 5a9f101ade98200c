#pragma once

#include "composition/configuration_gate.h"
#include "core/locator/service_locator.h"

#include <QString>

namespace kelvara::composition {

// The web base address of the loaded configuration (our meeting links start with it); empty
// before it is loaded.
[[nodiscard]] inline QString loadedWebBase(core::ServiceLocator &locator)
{
    return locator.isRegistered<LoadedAddresses>()
               ? locator.locate<LoadedAddresses>()->webBase.toString()
               : QString();
}

} // namespace kelvara::composition
