/*
 * Makes the callbacks that create a row's menu and open a participant's card. Both are empty
 * functions when either holder is missing, so a caller has to test them before calling. They keep
 * plain pointers to the holders, which must outlive them.
 */
#include "features/participants/ui/moderation/participant_moderation_ui.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/participants/ui/moderation/participant_card.h"
#include "features/participants/ui/moderation/participant_row_menu.h"

#include <QPointer>

namespace kelvara::room {

std::function<QWidget *(const models::ParticipantWithMeta &, QWidget *)>
ParticipantModerationUi::rowMenuFactory() const
{
    if (!meeting || !moderation)
        return {};
    return [services = ParticipantRowMenuServices{meeting, moderation}](
               const models::ParticipantWithMeta &participant, QWidget *parent) -> QWidget * {
        return new ParticipantRowMenu(participant, services, parent);
    };
}

std::function<void(const models::ParticipantWithMeta &)>
ParticipantModerationUi::cardOpener(QWidget *host) const
{
    if (!meeting || !moderation)
        return {};
    // The host is held weakly because the callback can outlive it.
    return [services = ParticipantCardServices{meeting, moderation},
            host = QPointer(host)](const models::ParticipantWithMeta &participant) {
        // The state is read at each call, so losing the moderator role takes effect without making
        // a new callback.
        const models::RoomNewState &state = services.meeting->state();
        if (!host || !participant.participant || participant.participant->isLocal ||
            !isModerator(localParticipantMetaOf(state)))
            return;
        showParticipantMenu(host, participant, currentRoomMeta(state), services);
    };
}

} // namespace kelvara::room
