#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "models/records/participant_meta.h"
#include "models/records/room_meta.h"
#include "platform/media/media_room.h"
#include "platform/media/participant.h"

#include <QString>

// What the meeting screens ask of the meeting state: the room the user is in now (a sub-room
// before the main room), its metadata, and what a participant may do.
namespace kelvara::room {

// The sub-room when the user is in one, else the main room; null before the meeting started.
[[nodiscard]] platform::media::MediaRoom *currentRoom(const models::RoomNewState &state);
// The user's own participant of currentRoom; null while there is none.
[[nodiscard]] platform::media::ParticipantPtr
currentLocalParticipant(const models::RoomNewState &state);

[[nodiscard]] const models::ParticipantMeta &
localParticipantMetaOf(const models::RoomNewState &state);
[[nodiscard]] bool isLocalParticipantGuest(const models::RoomNewState &state);
[[nodiscard]] const models::RoomMeta &mainRoomMetaOrDefault(const models::RoomNewState &state);
// The sub-room's metadata while the user is in one, else the main room's.
[[nodiscard]] const models::RoomMeta &currentRoomMeta(const models::RoomNewState &state);
[[nodiscard]] QString currentRoomOwnerId(const models::RoomNewState &state);
// False while the user has no participant in the current room.
[[nodiscard]] bool isLocalParticipantRoomOwner(const models::RoomNewState &state);
// The backend room id of currentRoom ("" before the meeting started): for chat, polls, feedback.
[[nodiscard]] QString currentRoomIdOf(const models::RoomNewState &state);
// The main room's id, also from inside a sub-room: for the meeting's own backend calls.
[[nodiscard]] QString mainRoomIdOf(const models::RoomNewState &state);

[[nodiscard]] bool canShareAudio(const models::ParticipantMeta &meta);
[[nodiscard]] bool canShareVideo(const models::ParticipantMeta &meta);
[[nodiscard]] bool canShareScreen(const models::ParticipantMeta &meta);
// Both rights to change permissions and to moderate the room.
[[nodiscard]] bool isModerator(const models::ParticipantMeta &meta);
// Shares audio, video or the screen, and is no moderator.
[[nodiscard]] bool isSpeaker(const models::ParticipantMeta &meta);
[[nodiscard]] bool isListener(const models::ParticipantMeta &meta);

// Published and not muted; no publication counts as off.
[[nodiscard]] bool isCameraOn(const platform::media::Participant &participant);
[[nodiscard]] bool isScreenShareOn(const platform::media::Participant &participant);

} // namespace kelvara::room
