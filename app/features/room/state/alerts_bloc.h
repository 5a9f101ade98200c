#pragma once

#include "base/state/state_holder.h"
#include "models/room/alerts_values.h"

#include <QtGlobal>

#include <functional>

namespace kelvara::room {

// The list of join, leave and raised-hand alerts of one screen part, newest first, with
// a mark whether the user has looked at them since the last one came in.
class AlertsBloc final : public StateHolder<models::AlertsBlocState, models::AlertsBlocEvent> {
public:
    // `now` gives the current time in milliseconds since the epoch.
    explicit AlertsBloc(std::function<qint64()> now = defaultClock(), QObject *parent = nullptr);

    static std::function<qint64()> defaultClock();

private:
    void onAddAlert(const models::alerts_event::AddAlert &event);

    std::function<qint64()> m_now;
};

} // namespace kelvara::room
