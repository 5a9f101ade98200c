#pragma once

#include "base/state/state_holder.h"
#include "features/meeting_session/domain/values/alerts_values.h"

#include <functional>

namespace kelvara::room {

class MeetingSession;

// The list of join, leave and raised-hand alerts of one screen part, newest first, with
// a mark whether the user has looked at them since the last one came in.
class AlertsBloc final : public StateHolder<models::AlertsBlocState, models::AlertsBlocEvent> {
public:
    explicit AlertsBloc(QObject *parent = nullptr);

    // Alerts of the session's joins, leaves and raised hands from now on, while `enabled` says
    // the user wants them.
    void followSession(MeetingSession &session, std::function<bool()> enabled);

private:
    void onAddAlert(const models::alerts_event::AddAlert &event);
};

} // namespace kelvara::room
