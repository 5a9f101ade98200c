#pragma once

#include "composition/wiring_app_session.h"

class QWidget;

namespace kelvara::composition {

// The "Schedule" entry of the meetings branch: opens the scheduling form over the window with a
// holder of its own; a planned meeting closes it with a notice.
QWidget *makeScheduleMeetingEntry(AppSession &session);

// The scheduling form of an all-on-screen meeting, no name yet, over the window of context.
void openScheduleDialog(QWidget *context, AppSession &session);

} // namespace kelvara::composition
