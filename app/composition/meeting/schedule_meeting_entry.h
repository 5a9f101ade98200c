#pragma once

#include "composition/wiring_app_session.h"
#include "core/routing/router.h"
#include "models/meetings/meeting_details_values.h"

#include <functional>

class QWidget;

namespace kelvara::composition {

// The scheduling form of a meeting of that kind over the window of context, with a holder of
// its own; a planned meeting closes it and shows its follow-up card.
void openScheduleDialog(QWidget *context, AppSession &session, core::Router &router,
                        models::MeetingRoomType kind, const QString &name);

// The scheduling form alone, for a popup of somebody else's: a planned meeting calls done (which
// closes that popup), then shows its follow-up card over window; back, when given, is its Back.
[[nodiscard]] QWidget *makeScheduleForm(QWidget *window, AppSession &session, core::Router &router,
                                        models::MeetingRoomType kind, const QString &name,
                                        std::function<void()> done,
                                        std::function<void()> back = {});

} // namespace kelvara::composition
