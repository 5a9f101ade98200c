#include "features/room/domain/session_rooms.h"

#include "features/room/domain/meeting_state_accessors.h"

#include <algorithm>

namespace kelvara::room {

using models::SessionRoomEntity;

namespace {

bool newlyCalled(const QList<SessionRoomEntity> &before, const QList<SessionRoomEntity> &after)
{
    return std::any_of(after.begin(), after.end(), [&](const SessionRoomEntity &room) {
        const auto old = std::find_if(before.begin(), before.end(),
                                      [&](const auto &b) { return b.id == room.id; });
        return old != before.end() && room.isModeratorCalled && !old->isModeratorCalled;
    });
}

} // namespace

bool isInsideSessionRoom(const SessionRoomEntity &room, const models::ParticipantMeta &meta)
{
    return !meta.subRoomId.isEmpty() && !meta.invitedToSubRoom && room.id == meta.subRoomId;
}

bool rebuildSessionRooms(models::RoomNewState &state)
{
    QList<SessionRoomEntity> rooms;
    for (const auto &sub : mainRoomMetaOrDefault(state).subRooms)
        rooms.append({sub.roomId, sub.title, {}, sub.isModeratorCalled});
    const bool called =
        isModerator(localParticipantMetaOf(state)) && newlyCalled(state.sessionRooms, rooms);

    QList<models::ParticipantWithMeta> outside;
    for (const auto &p : state.allParticipantsListTile) {
        bool placed = false;
        for (auto &room : rooms)
            if (isInsideSessionRoom(room, p.participantMeta)) {
                room.participants.append(p);
                placed = true;
            }
        if (!placed)
            outside.append(p);
    }
    state.sessionRooms = std::move(rooms);
    state.participantsWithoutSubRooms = std::move(outside);
    return called;
}

} // namespace kelvara::room
