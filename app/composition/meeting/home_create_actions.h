#pragma once

#include "composition/wiring_app_session.h"
#include "core/routing/router.h"
#include "models/meetings/meeting_details_values.h"

#include <any>

class QWidget;

namespace kelvara::composition {

// The meetings branch's create actions: the quick meeting, the create popup, scheduling and
// joining by link or code; on the compact layout the card row, whose creating goes to the
// create page. A created meeting opens its pre-join screen.
QWidget *makeHomeCreateActions(AppSession &session, core::Router &router);

// The compact layout's create page for the kind the route was given (a standard meeting
// without one); it leaves for the pre-join screen of the created meeting.
QWidget *makeRoomCreatePage(const std::any &arguments, AppSession &session, core::Router &router);

// The card shown once a meeting has been planned: its link to copy or, for a broadcast, both
// links and the way to the planned meetings.
void showScheduledMeetingFollowUp(QWidget *context, AppSession &session, core::Router &router,
                                  const models::ScheduledMeetingResult &meeting, bool broadcast);

} // namespace kelvara::composition
