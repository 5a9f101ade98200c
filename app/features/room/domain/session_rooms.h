#pragma once

#include "models/room/in_meeting_values.h"

// The breakout rooms of the meeting state and who is inside each.
namespace kelvara::room {

// Inside that sub-room: named by the participant's sub-room id, and not only invited to it.
[[nodiscard]] bool isInsideSessionRoom(const models::SessionRoomEntity &room,
                                       const models::ParticipantMeta &meta);

// Rebuilds sessionRooms from the main room's metadata and participantsWithoutSubRooms from
// allParticipantsListTile. True when a known sub-room has just called a moderator and we are
// one (at most one call per rebuild).
[[nodiscard]] bool rebuildSessionRooms(models::RoomNewState &state);

} // namespace kelvara::room
