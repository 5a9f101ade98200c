#include "features/participants/ui/moderation/meeting_moderation.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

namespace kelvara::room {

MeetingModeration::MeetingModeration(MeetingRoomHolder &meeting, ModeratorHolder &moderation,
                                     QObject *parent)
    : QObject(parent)
    , m_meeting(meeting)
    , m_moderation(moderation)
{
    m_moderation.watch(this, [this](const models::ModeratorState &state) {
        if (state.bannedUsers == m_forwarded)
            return; // the other moderation news leave the meeting's list as it is
        m_forwarded = state.bannedUsers;
        m_meeting.add(models::meeting_room_event::UpdateBannedUsers{state.bannedUsers});
    });
    m_meeting.watch(this, moderatedRoom, [this](const QString &room) { follow(room); });
}

void MeetingModeration::add(models::ModeratorEvent event)
{
    m_moderation.add(std::move(event));
}

QString MeetingModeration::moderatedRoom(const models::RoomNewState &state)
{
    return isModerator(localParticipantMetaOf(state)) ? currentRoomIdText(state) : QString();
}

void MeetingModeration::follow(const QString &room)
{
    if (room == m_moderatedRoom)
        return;
    m_moderatedRoom = room;
    if (!room.isEmpty())
        m_moderation.add(models::moderator_event::GetBanList{room});
}

} // namespace kelvara::room
