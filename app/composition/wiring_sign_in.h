#pragma once

#include "composition/wiring_app_session.h"
#include "core/locator/service_locator.h"
#include "core/routing/router.h"
#include "features/auth/ui/sign_in_flow.h"

#include <memory>

namespace kelvara::composition {

// The sign-in screens of the session on the router; the flow lives as long as the router.
void installSignIn(core::ServiceLocator &locator, core::Router &router, AppSession &session);

} // namespace kelvara::composition
