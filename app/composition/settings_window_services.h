#pragma once

#include "core/locator/service_locator.h"
#include "features/settings/ui/settings_services.h"

namespace kelvara::composition {

// What the settings window takes from the program, wherever it is opened, over these holders;
// a meeting adds the live quality change to it.
[[nodiscard]] settings::SettingsServices settingsWindowServices(core::ServiceLocator &locator,
                                                                core::AppConfigCubit &settings,
                                                                settings::HardwareHolder *hardware);
// The same over the application-wide holders.
[[nodiscard]] settings::SettingsServices settingsWindowServices(core::ServiceLocator &locator);

} // namespace kelvara::composition
