#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"

// The breakout rooms of the meeting state and who is inside each.
namespace kelvara::room {

// Inside that sub-room: named by the participant's sub-room id, and not only invited to it.
[[nodiscard]] bool isInsideSessionRoom(const models::SessionRoomEntity &room,
                                       const models::ParticipantMeta &meta);

// The main room's sub-rooms in their order, each without participants yet.
[[nodiscard]] QList<models::SessionRoomEntity> sessionRoomsOf(const models::RoomMeta &meta);

// Rooms with their members, and the participants who are in none of them.
struct SessionRoomGroups {
    QList<models::SessionRoomEntity> rooms;
    QList<models::ParticipantWithMeta> outside;
};

// Empties the rooms and puts each participant who is inside a sub-room (not only invited to it)
// into every room of that id, in the participants' order. The others, with a room that is not
// listed among them, are outside; with a non-empty `outsideSearch` (lower case) only those whose
// shown name contains it.
[[nodiscard]] SessionRoomGroups groupBySessionRoom(QList<models::SessionRoomEntity> rooms,
                                                   const QList<models::ParticipantWithMeta> &people,
                                                   const QString &outsideSearch = {});

// Rebuilds sessionRooms from the main room's metadata and participantsWithoutSubRooms from
// allParticipantsListTile. True when a known sub-room has just called a moderator and we are
// one (at most one call per rebuild).
[[nodiscard]] bool rebuildSessionRooms(models::RoomNewState &state);

} // namespace kelvara::room
