#pragma once

#include "core/locator/service_locator.h"
#include "core/routing/router.h"
#include "core/startup/splash_gate.h"

namespace kelvara::composition {

// The start step once the configuration is loaded: the backend clients; the first time they
// stand, the session of the run (restored from the stores) and its screens on the registered
// router; then the signed-in user is reloaded.
[[nodiscard]] core::BackendClientsSetUp appBackendClientsSetUp(core::ServiceLocator &locator);

// Where the splash leads: the meetings home when signed in, else the sign-in start.
void leaveSplash(core::ServiceLocator &locator, core::Router &router);

// The end of the run, before the services go: the backend calls still in flight end as
// cancelled while the services waiting for them are there to hear it.
void closeBackendCalls(core::ServiceLocator &locator);

} // namespace kelvara::composition
