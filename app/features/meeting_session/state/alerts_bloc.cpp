/*
 * Collects room signals as alerts: followSession turns a signal into an event, and onAddAlert
 * stamps it with the time and puts it into the published list.
 */
#include "features/meeting_session/state/alerts_bloc.h"

#include "base/time/wall_clock.h"
#include "features/meeting_session/domain/participant_alerts.h"
#include "features/meeting_session/state/meeting_session.h"

namespace kelvara::room {

AlertsBloc::AlertsBloc(QObject *parent)
    : StateHolder(models::AlertsBlocState{}, parent)
{
    on<models::alerts_event::AddAlert>(&AlertsBloc::onAddAlert);
    on<models::alerts_event::SeenAlerts>([this](const models::alerts_event::SeenAlerts &) {
        publish({true, state().alerts});
    });
}

void AlertsBloc::followSession(MeetingSession &session, std::function<bool()> enabled)
{
    connect(&session, &MeetingSession::signalled, this,
            [this, enabled = std::move(enabled)](const RoomSignal &roomSignal) {
                // Asked anew for each signal, so a changed setting applies from the next one; an
                // empty function counts as yes.
                if (!enabled || enabled())
                    if (auto alert = alertOf(roomSignal))
                        add(std::move(*alert));
            });
}

void AlertsBloc::onAddAlert(const models::alerts_event::AddAlert &event)
{
    const models::AlertEntity alert{event.alertType, wallClockMsSinceEpoch(),
                                    event.meta.displayName, event.meta.avatarUrl};
    // Prepending keeps the newest first, and false takes back an earlier seen mark: {true, [A]}
    // becomes {false, [B, A]}.
    publish({false, QList{alert} + state().alerts});
}

} // namespace kelvara::room
