#include "models/alerts/alerts_bloc.h"

#include <QDateTime>

namespace kelvara::models {

AlertsBloc::AlertsBloc(std::function<qint64()> now, QObject *parent)
    : StateHolder(AlertsBlocState{}, parent)
    , m_now(std::move(now))
{
    on<alerts_event::AddAlert>(&AlertsBloc::onAddAlert);
    on<alerts_event::SeenAlerts>([this](const alerts_event::SeenAlerts &) {
        publish({true, state().alerts});
    });
}

std::function<qint64()> AlertsBloc::defaultClock()
{
    return [] { return QDateTime::currentMSecsSinceEpoch(); };
}

void AlertsBloc::onAddAlert(const alerts_event::AddAlert &event)
{
    const AlertEntity alert{event.alertType, m_now(), event.meta.displayName, event.meta.avatarUrl};
    publish({false, QList{alert} + state().alerts});
}

} // namespace kelvara::models
