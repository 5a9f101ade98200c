/*
 * Sorts a participant by room permissions into moderator, speaker or listener, and decides from
 * that whom a poll addresses and who may take part in it. The three roles exclude each other: the
 * speaker test leaves moderators out, and the listener test takes whoever is left. The audience
 * and admission checks build on these roles.
 */
#pragma once

#include "models/polls/poll_entities.h"
#include "models/records/participant_meta.h"
#include "models/records/permissions.h"

namespace kelvara::polls {

// A moderator holds both rights.
[[nodiscard]] inline bool isPollModerator(const models::ParticipantMeta &participant)
{
    return models::holdsModifyPermissions(participant.permissions) &&
           models::holdsModerateRoom(participant.permissions);
}

// One share right is enough, but a participant who holds both moderator rights is no speaker, even
// with audio, video and screen.
[[nodiscard]] inline bool isPollSpeaker(const models::ParticipantMeta &participant)
{
    return (models::holdsShareAudio(participant.permissions) ||
            models::holdsShareVideo(participant.permissions) ||
            models::holdsShareScreen(participant.permissions)) &&
           !isPollModerator(participant);
}

[[nodiscard]] inline bool isPollListener(const models::ParticipantMeta &participant)
{
    return !isPollModerator(participant) && !isPollSpeaker(participant);
}

[[nodiscard]] inline bool isInPollAudience(models::PollTargetGroup group,
                                           const models::ParticipantMeta &participant)
{
    // A moderator matches just the group all; listenersAndSpeakers leaves moderators out too,
    // which is why admitsParticipant() adds them separately.
    switch (group) {
    case models::PollTargetGroup::all:
        return true;
    case models::PollTargetGroup::speakers:
        return isPollSpeaker(participant);
    case models::PollTargetGroup::listeners:
        return isPollListener(participant);
    case models::PollTargetGroup::listenersAndSpeakers:
        return isPollSpeaker(participant) || isPollListener(participant);
    }
    // Reached when the value is none of the enumerators above; such a group addresses nobody.
    return false;
}

// A moderator whom the poll does not address sees its results only.
[[nodiscard]] inline bool isModeratorOutsideAudience(const models::PollEntity &poll,
                                                     const models::ParticipantMeta &participant)
{
    return !isInPollAudience(poll.settings.audience, participant) && isPollModerator(participant);
}

// A participant takes part in the poll when addressed by it or a moderator.
[[nodiscard]] inline bool admitsParticipant(const models::PollEntity &poll,
                                            const models::ParticipantMeta &participant)
{
    return isInPollAudience(poll.settings.audience, participant) || isPollModerator(participant);
}

} // namespace kelvara::polls
