#pragma once

#include "composition/wiring_app_session.h"
#include "core/routing/router.h"

namespace kelvara::composition {

// The pre-join screen on "prepareRoomRouteName" and "roomFromDeeplink", made once the media
// engine is loaded, the meeting page on "roomPage" and the owner's links page over it.
void installRoom(core::ServiceLocator &locator, core::Router &router, AppSession &session);

} // namespace kelvara::composition
