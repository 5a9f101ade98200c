#pragma once

#include "core/locator/service_locator.h"
#include "core/routing/router.h"

class QWidget;

namespace kelvara::composition {

// The compact layout's settings as full pages on their routes (the topics, the output
// quality and the updated terms); the home shell opens the settings window instead where
// the layout is not compact.
void installCompactSettingsPages(core::Router &router, core::ServiceLocator &locator);

// The settings list at the top of the settings branch.
[[nodiscard]] QWidget *makeCompactSettingsList(core::ServiceLocator &locator, core::Router &router);

} // namespace kelvara::composition
