/*
 * Turns a room signal into at most one alert by visiting its variant, with the generic last lambda
 * giving none for the kinds not listed.
 */
#include "features/meeting_session/domain/participant_alerts.h"

#include "base/values/overloaded.h"

namespace kelvara::room {

using models::AlertType;
using models::alerts_event::AddAlert;

std::optional<AddAlert> alertOf(const RoomSignal &roomSignal)
{
    return std::visit(
        overloaded{
            [](const room_signal::ParticipantJoined &e) -> std::optional<AddAlert> {
                // The metadata is dereferenced below, so this check has to come first.
                if (!e.participant || !e.meta)
                    return std::nullopt;
                return AddAlert{*e.meta,
                                e.meta->waiting ? AlertType::joinWaitingRoom : AlertType::join};
            },
            [](const room_signal::ParticipantLeft &e) -> std::optional<AddAlert> {
                if (!e.participant || !e.meta)
                    return std::nullopt;
                return AddAlert{*e.meta, AlertType::leave};
            },
            [](const room_signal::ParticipantUpdated &e) -> std::optional<AddAlert> {
                // Unlike joining and leaving, a raised hand is skipped for the local participant.
                if (!e.participant || e.participant->isLocal || !e.meta || !e.meta->handRaisedTS)
                    return std::nullopt;
                // Unreadable earlier metadata counts as no hand raised, so a raised hand after it
                // is announced.
                const auto before = e.previousMeta ? e.previousMeta->handRaisedTS : std::nullopt;
                // Comparing times, not just presence, tells a new raise from an old one: 1000 then
                // 1000 gives nothing, 1000 then 2000 gives an alert.
                if (e.meta->handRaisedTS == before)
                    return std::nullopt;
                return AddAlert{*e.meta, AlertType::raiseHand};
            },
            [](const auto &) -> std::optional<AddAlert> { return std::nullopt; },
        },
        roomSignal);
}

} // namespace kelvara::room
