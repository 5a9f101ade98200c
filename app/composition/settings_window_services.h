#pragma once

#include "core/locator/service_locator.h"
#include "features/settings/ui/settings_services.h"

namespace kelvara::composition {

// What the settings window takes from the program, wherever it is opened; a meeting adds the
// live quality change to it.
[[nodiscard]] settings::SettingsServices settingsWindowServices(core::ServiceLocator &locator);

} // namespace kelvara::composition
