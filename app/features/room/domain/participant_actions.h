#pragma once

#include "base/values/fields.h"
#include "models/room/in_meeting_values.h"

#include <QList>

// What a moderator may do to one participant of the meeting, and the moderation event each
// choice sends.
namespace kelvara::room {

enum class ParticipantAction {
    makeModerator,
    removeModerator,
    makeSpeaker,
    makeListener,
    giveMicrophone,
    removeMicrophone,
    giveCamera,
    removeCamera,
    giveScreenShare,
    removeScreenShare,
    muteMicrophone,
    askToTurnOnMicrophone,
    muteCamera,
    muteScreenShare,
    kick,
    ban
};
KELVARA_ENUM(ParticipantAction, makeModerator, removeModerator, makeSpeaker, makeListener,
             giveMicrophone, removeMicrophone, giveCamera, removeCamera, giveScreenShare,
             removeScreenShare, muteMicrophone, askToTurnOnMicrophone, muteCamera, muteScreenShare,
             kick, ban);

// The actions the local user has on `target`, in menu order: none unless the user moderates,
// none on the user's own row and none on the room's owner. The role changes follow the room's
// kind: a webinar has moderators, speakers and listeners; elsewhere a participant's rights are
// given one by one, and in a room of unspecified kind the moderator's role is never taken.
[[nodiscard]] QList<ParticipantAction>
participantActionsOf(const models::RoomNewState &state, const models::ParticipantWithMeta &target);

// The moderation events of the action. A ban is of the room the user is in now, and also
// removes the participant: a ban alone would leave the banned one in the meeting.
[[nodiscard]] QList<models::ModeratorEvent>
moderatorEventsOf(ParticipantAction action, const models::RoomNewState &state,
                  const models::ParticipantWithMeta &target);

} // namespace kelvara::room
