/*
 * Answers questions about a meeting state and a participant's rights without changing either. The
 * room questions build on currentRoom, which prefers the sub-room, while the main-room ones bypass
 * it; the roles are derived from the permissions in the metadata.
 */
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

namespace kelvara::room {

using models::RoomNewState;
using platform::media::TrackSource;

// The state keeps the room; callers get a plain pointer and must expect null.
platform::media::MediaRoom *currentRoom(const RoomNewState &state)
{
    return state.rooms.subRoom ? state.rooms.subRoom.get() : state.rooms.room.get();
}

platform::media::ParticipantPtr currentLocalParticipant(const RoomNewState &state)
{
    const auto *room = currentRoom(state);
    return room ? room->localParticipant() : nullptr;
}

// A reference into `state`, valid only as long as that state is.
const models::ParticipantMeta &localParticipantMetaOf(const RoomNewState &state)
{
    return state.rooms.localParticipantMeta;
}

bool isLocalParticipantGuest(const RoomNewState &state)
{
    return localParticipantMetaOf(state).guest;
}

const models::RoomMeta &mainRoomMetaOrDefault(const RoomNewState &state)
{
    return state.rooms.roomMeta;
}

const models::RoomMeta &currentRoomMeta(const RoomNewState &state)
{
    // Depends on the sub-room's metadata, not on the sub-room itself: until that is set, the main
    // room's is given even inside a sub-room.
    return state.rooms.subRoomMeta ? *state.rooms.subRoomMeta : mainRoomMetaOrDefault(state);
}

QString currentRoomOwnerId(const RoomNewState &state)
{
    return currentRoomMeta(state).ownerId;
}

bool isLocalParticipantRoomOwner(const RoomNewState &state)
{
    const auto local = currentLocalParticipant(state);
    return local && local->identity == currentRoomOwnerId(state);
}

QString currentRoomIdOf(const RoomNewState &state)
{
    const auto *room = currentRoom(state);
    return room ? room->name() : QString();
}

QString mainRoomIdOf(const RoomNewState &state)
{
    return state.rooms.room ? state.rooms.room.get()->name() : QString();
}

bool canShareAudio(const models::ParticipantMeta &meta)
{
    return models::holdsShareAudio(meta.permissions);
}

bool canShareVideo(const models::ParticipantMeta &meta)
{
    return models::holdsShareVideo(meta.permissions);
}

bool canShareScreen(const models::ParticipantMeta &meta)
{
    return models::holdsShareScreen(meta.permissions);
}

// One of the two rights alone does not make a moderator.
bool isModerator(const models::ParticipantMeta &meta)
{
    return models::holdsModifyPermissions(meta.permissions) &&
           models::holdsModerateRoom(meta.permissions);
}

// The roles exclude each other: someone with both moderator rights who may also share audio is a
// moderator, not a speaker.
bool isSpeaker(const models::ParticipantMeta &meta)
{
    return (canShareAudio(meta) || canShareVideo(meta) || canShareScreen(meta)) &&
           !isModerator(meta);
}

// What remains: no share right at all, and not both moderator rights.
bool isListener(const models::ParticipantMeta &meta)
{
    return !isModerator(meta) && !isSpeaker(meta);
}

bool isCameraOn(const platform::media::Participant &participant)
{
    return participant.isSourceEnabled(TrackSource::Camera);
}

bool isScreenShareOn(const platform::media::Participant &participant)
{
    return participant.isSourceEnabled(TrackSource::ScreenShareVideo);
}

} // namespace kelvara::room
