#pragma once

#include "composition/wiring_app_session.h"
#include "core/routing/router.h"
#include "models/meetings/meeting_details_values.h"

class QWidget;

namespace kelvara::composition {

// The scheduling form of a meeting of that kind over the window of context, with a holder of
// its own; a planned meeting closes it and shows its follow-up card.
void openScheduleDialog(QWidget *context, AppSession &session, core::Router &router,
                        models::MeetingRoomType kind, const QString &name);

} // namespace kelvara::composition
