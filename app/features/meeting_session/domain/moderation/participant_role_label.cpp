/*
 * Picks the role name to show from the participant's metadata and the kind of room, in the asked
 * language.
 */
#include "features/meeting_session/domain/moderation/participant_role_label.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

namespace kelvara::room {

QString participantRoleLabel(const models::ParticipantMeta &meta, models::RoomType roomType,
                             Language language)
{
    const auto &texts = textsIn<MeetingSessionTexts>(language);
    // The order of the checks is the rule: a moderator reads as one in any room, even when also a
    // speaker. The room kind comes next, so speaker and listener are used only outside
    // all-on-screen rooms.
    if (isModerator(meta))
        return texts.roleModerator;
    if (roomType == models::RoomType::allOnScreen)
        return texts.roleParticipant;
    if (isSpeaker(meta))
        return texts.roleSpeaker;
    return texts.roleListener;
}

} // namespace kelvara::room
