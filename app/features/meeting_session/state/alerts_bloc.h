#pragma once

#include "base/state/state_holder.h"
#include "features/meeting_session/domain/values/alerts_values.h"

namespace kelvara::room {

// The list of join, leave and raised-hand alerts of one screen part, newest first, with
// a mark whether the user has looked at them since the last one came in.
class AlertsBloc final : public StateHolder<models::AlertsBlocState, models::AlertsBlocEvent> {
public:
    explicit AlertsBloc(QObject *parent = nullptr);

private:
    void onAddAlert(const models::alerts_event::AddAlert &event);
};

} // namespace kelvara::room
