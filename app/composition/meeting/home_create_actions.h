#pragma once

#include "composition/wiring_app_session.h"
#include "core/routing/router.h"
#include "models/meetings/meeting_details_values.h"

class QWidget;

namespace kelvara::composition {

// The meetings branch's create actions: the quick meeting, the create popup, scheduling and
// joining by link or code. A created meeting opens its pre-join screen.
QWidget *makeHomeCreateActions(AppSession &session, core::Router &router);

// The card shown once a meeting has been planned: its link to copy or, for a broadcast, both
// links and the way to the planned meetings.
void showScheduledMeetingFollowUp(QWidget *context, AppSession &session, core::Router &router,
                                  const models::ScheduledMeetingResult &meeting, bool broadcast);

} // namespace kelvara::composition
