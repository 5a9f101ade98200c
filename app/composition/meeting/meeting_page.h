#pragma once

#include "core/locator/service_locator.h"
#include "core/routing/router.h"

class QWidget;

namespace kelvara::composition {

// The page of "roomPage": the meeting page over a new meeting holder started
// on the connected room, with the room screen controller and the media bindings around it.
QWidget *meetingPage(const core::RouteState &state, core::ServiceLocator &locator,
                     core::Router &router);

} // namespace kelvara::composition
