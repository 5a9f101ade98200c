/*
 * Finds which media room a moderator's action has to address and which track it would turn off.
 * The rooms are gathered sub-room first, the participant is looked up in them, and the room that
 * holds it supplies the id for the request. Every lookup answers with nothing when there is no
 * match, so callers must check before they act.
 */
#include "features/meeting_session/domain/moderation/moderation_target.h"

namespace kelvara::room {

namespace media = platform::media;

QList<MediaRoomPtr> meetingRoomsOf(const models::RoomNewState &state)
{
    QList<MediaRoomPtr> rooms;
    // Goes through pointers so the handles are not copied. The order matters, as the search below
    // stops at the first room that holds the participant.
    for (const auto *handle : {&state.rooms.subRoom, &state.rooms.room})
        if (*handle)
            rooms.append(handle->shared());
    return rooms;
}

std::optional<ModerationTarget> moderationTargetOf(const QList<MediaRoomPtr> &rooms,
                                                   const media::ParticipantPtr &participant)
{
    if (!participant)
        return std::nullopt;
    for (const auto &room : rooms) {
        // The local participant is not among the remote ones, so both places are checked.
        const bool holds = room->localParticipant() == participant ||
                           room->remoteParticipants().contains(participant);
        if (!holds)
            continue;
        // Ends the search instead of trying the next room: the participant belongs to this one,
        // and another room's id would address the wrong place.
        if (room->name().isEmpty())
            return std::nullopt;
        return ModerationTarget{room, room->name(), participant->identity};
    }
    return std::nullopt;
}

media::PublicationPtr mutablePublicationOf(const media::Participant &participant,
                                           media::TrackSource source)
{
    // A source that is off has nothing to mute, even if its publication is still in the list.
    if (!participant.isSourceEnabled(source))
        return nullptr;
    const media::TrackKind kind = media::kindOf(source);
    for (const auto &publication : participant.publications)
        if (publication->kind == kind && publication->source == source)
            return publication;
    return nullptr;
}

} // namespace kelvara::room
