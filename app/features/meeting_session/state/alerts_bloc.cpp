#include "features/meeting_session/state/alerts_bloc.h"

#include "base/time/wall_clock.h"

namespace kelvara::room {

AlertsBloc::AlertsBloc(QObject *parent)
    : StateHolder(models::AlertsBlocState{}, parent)
{
    on<models::alerts_event::AddAlert>(&AlertsBloc::onAddAlert);
    on<models::alerts_event::SeenAlerts>([this](const models::alerts_event::SeenAlerts &) {
        publish({true, state().alerts});
    });
}

void AlertsBloc::onAddAlert(const models::alerts_event::AddAlert &event)
{
    const models::AlertEntity alert{event.alertType, wallClockMsSinceEpoch(),
                                    event.meta.displayName, event.meta.avatarUrl};
    publish({false, QList{alert} + state().alerts});
}

} // namespace kelvara::room
