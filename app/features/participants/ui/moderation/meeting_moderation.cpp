/*
 * Watches one value drawn from the meeting state, the main room's id while the user moderates and
 * empty otherwise, and asks for that room's ban list when it changes.
 */
#include "features/participants/ui/moderation/meeting_moderation.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

namespace kelvara::room {

MeetingModeration::MeetingModeration(MeetingRoomHolder &meeting, ModeratorHolder &moderation,
                                     QObject *parent)
    : QObject(parent)
    , m_meeting(meeting)
    , m_moderation(moderation)
{
    m_meeting.watch(this, moderatedRoom, [this](const QString &room) { follow(room); });
}

void MeetingModeration::add(models::ModeratorEvent event)
{
    m_moderation.add(std::move(event));
}

QString MeetingModeration::moderatedRoom(const models::RoomNewState &state)
{
    return isModerator(localParticipantMetaOf(state)) ? mainRoomIdOf(state) : QString();
}

void MeetingModeration::follow(const QString &room)
{
    if (room == m_moderatedRoom)
        return;
    // Losing the rights stores an empty id, so regaining them in the same room loads the list
    // again.
    m_moderatedRoom = room;
    if (!room.isEmpty())
        m_moderation.add(models::moderator_event::GetBanList{room});
}

} // namespace kelvara::room
