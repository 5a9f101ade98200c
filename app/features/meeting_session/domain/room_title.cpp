/*
 * Derives the title and the head count of the user's current room from the session state. The
 * title goes by the joined sub-room, while the count goes by the main room's metadata and the
 * local participant's sub-room id.
 */
#include "features/meeting_session/domain/room_title.h"

#include "core/texts/texts_table.h"
#include "features/meeting_session/domain/meeting_session_texts.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

#include <algorithm>

namespace kelvara::room {

QString roomDisplayTitle(const models::RoomNewState &state, Language language)
{
    if (state.rooms.subRoom && state.rooms.subRoomMeta &&
        state.rooms.subRoomMeta->title.isEmpty()) {
        const QString id = state.rooms.subRoom.get()->name();
        const auto &rooms = state.lists.sessionRooms;
        const auto found = std::ranges::find(rooms, id, &models::SessionRoomEntity::id);
        // The place is counted from one: a room at index 2 gets number 3.
        const qsizetype number = found == rooms.end() ? 0 : found - rooms.begin() + 1;
        return textsIn<MeetingSessionTexts>(language).sessionRoomTitle + u' ' +
               QString::number(number);
    }
    if (const QString &title = currentRoomMeta(state).title; !title.isEmpty())
        return title;
    return currentRoomIdOf(state);
}

qsizetype roomParticipantCount(const models::RoomNewState &state)
{
    // The list holds remote participants, so one is added for the user: four remote with one
    // waiting give 3 + 1 = 4.
    if (!mainRoomMetaOrDefault(state).isSubRoomsStarted)
        return std::ranges::count_if(state.lists.remoteParticipantList,
                                     [](const models::ParticipantMeta &m) { return !m.waiting; }) +
               1;
    const QString &own = localParticipantMetaOf(state).subRoomId;
    const auto &rooms = state.lists.sessionRooms;
    // An empty id means the main hall and is not searched for; an id missing from the list is also
    // counted as the hall.
    const auto current =
        own.isEmpty() ? rooms.end() : std::ranges::find(rooms, own, &models::SessionRoomEntity::id);
    if (current == rooms.end())
        return state.lists.participantsWithoutSubRooms.size();
    return current->participants.size();
}

} // namespace kelvara::room
