#include "features/room/state/alerts_bloc.h"

#include <QDateTime>

namespace kelvara::room {

AlertsBloc::AlertsBloc(std::function<qint64()> now, QObject *parent)
    : StateHolder(models::AlertsBlocState{}, parent)
    , m_now(std::move(now))
{
    on<models::alerts_event::AddAlert>(&AlertsBloc::onAddAlert);
    on<models::alerts_event::SeenAlerts>([this](const models::alerts_event::SeenAlerts &) {
        publish({true, state().alerts});
    });
}

std::function<qint64()> AlertsBloc::defaultClock()
{
    return [] { return QDateTime::currentMSecsSinceEpoch(); };
}

void AlertsBloc::onAddAlert(const models::alerts_event::AddAlert &event)
{
    const models::AlertEntity alert{event.alertType, m_now(), event.meta.displayName,
                                    event.meta.avatarUrl};
    publish({false, QList{alert} + state().alerts});
}

} // namespace kelvara::room
