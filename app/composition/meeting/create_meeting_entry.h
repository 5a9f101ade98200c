#pragma once

#include "composition/wiring_app_session.h"
#include "core/routing/router.h"

class QWidget;

namespace kelvara::composition {

// The "Create meeting" entry of the meetings branch: opens the create-meeting form over the
// window; a created meeting opens its pre-join screen.
QWidget *makeCreateMeetingEntry(AppSession &session, core::Router &router);

} // namespace kelvara::composition
