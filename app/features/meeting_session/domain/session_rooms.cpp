/*
 * Derives the breakout rooms and their members from the meeting state. Rebuilding turns the main
 * room's metadata into empty rooms, sorts the participants into them, and stores the rooms and the
 * remaining people back in the state. The previous rooms in the state serve to detect a new call
 * for a moderator.
 */
#include "features/meeting_session/domain/session_rooms.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

#include <algorithm>

namespace kelvara::room {

using models::SessionRoomEntity;

namespace {

bool newlyCalled(const QList<SessionRoomEntity> &before, const QList<SessionRoomEntity> &after)
{
    return std::any_of(after.begin(), after.end(), [&](const SessionRoomEntity &room) {
        const auto old = std::find_if(before.begin(), before.end(),
                                      [&](const auto &b) { return b.id == room.id; });
        // Only a change from false to true in a room already known counts. A room that first
        // appears with its call set does not.
        return old != before.end() && room.isModeratorCalled && !old->isModeratorCalled;
    });
}

// The search must already be lower case, since only the name is converted here.
bool isShown(const models::ParticipantWithMeta &p, const QString &search)
{
    return search.isEmpty() || p.participantMeta.displayName.toLower().contains(search);
}

} // namespace

bool isInsideSessionRoom(const SessionRoomEntity &room, const models::ParticipantMeta &meta)
{
    // Without the check for an empty id, a participant in no sub-room would match a room whose id
    // is empty.
    return !meta.subRoomId.isEmpty() && !meta.invitedToSubRoom && room.id == meta.subRoomId;
}

QList<SessionRoomEntity> sessionRoomsOf(const models::RoomMeta &meta)
{
    QList<SessionRoomEntity> rooms;
    rooms.reserve(meta.subRooms.size());
    // The values follow the field order of SessionRoomEntity: id, name, participants,
    // isModeratorCalled.
    for (const auto &sub : meta.subRooms)
        rooms.append({sub.roomId, sub.title, {}, sub.isModeratorCalled});
    return rooms;
}

SessionRoomGroups groupBySessionRoom(QList<SessionRoomEntity> rooms,
                                     const QList<models::ParticipantWithMeta> &people,
                                     const QString &outsideSearch)
{
    SessionRoomGroups groups{std::move(rooms), {}};
    // Members already in the passed rooms are dropped first, so nobody is listed twice.
    for (auto &room : groups.rooms)
        room.participants.clear();
    for (const auto &p : people) {
        bool placed = false;
        for (auto &room : groups.rooms)
            if (isInsideSessionRoom(room, p.participantMeta)) {
                room.participants.append(p);
                placed = true;
            }
        // The search narrows only the people outside; members of a room are kept whatever their
        // name.
        if (!placed && isShown(p, outsideSearch))
            groups.outside.append(p);
    }
    return groups;
}

bool rebuildSessionRooms(models::RoomNewState &state)
{
    auto rooms = sessionRoomsOf(mainRoomMetaOrDefault(state));
    // Must come before the new rooms are moved away and before the old list is overwritten. A
    // second rebuild from the same metadata returns false, because the stored flag is then already
    // set.
    const bool called =
        isModerator(localParticipantMetaOf(state)) && newlyCalled(state.lists.sessionRooms, rooms);
    auto groups = groupBySessionRoom(std::move(rooms), state.lists.allParticipantsListTile);
    state.lists.sessionRooms = std::move(groups.rooms);
    state.lists.participantsWithoutSubRooms = std::move(groups.outside);
    return called;
}

} // namespace kelvara::room
