/*
 * Tops up Alice's history to a fixed number of rows, then adds rooms with a planned date, entering
 * each new room in the state's room table too.
 */
#include "meeting_list_seeds.h"

#include <string>

namespace kelvara::backend {

void seedMeetingLists(BackendState &state)
{
    auto &history = state.history[seed::aliceId];
    // The seeded rows come first; the new ones visited one hour apart before them.
    const int added = seed::listHistoryRows - int(history.size());
    // With 2 rows present, 45 are added, room-list-1 to room-list-45; at 47 rows or more the loop
    // does not run.
    for (int i = 0; i < added; ++i) {
        const std::string id = "room-list-" + std::to_string(i + 1);
        BackendRoom room =
            seededRoom(id, "Meeting " + std::to_string(i + 1), v1::ROOM_PRIVACY_FREE);
        // The first added row is stamped 1766000000 and the second 1765996400.
        history.push_back(historyRowOf(room, 1766000000 - int64_t(i) * 3600, true));
        state.rooms[id] = room;
    }
    for (int i = 0; i < 2; ++i) {
        const std::string id = "room-planned-" + std::to_string(i + 1);
        BackendRoom room =
            seededRoom(id, "Planned " + std::to_string(i + 1), v1::ROOM_PRIVACY_FREE);
        auto *date = room.settings.mutable_planneddate();
        date->set_year(2026);
        date->set_month(4);
        date->set_day(1 + i);
        room.settings.mutable_plannedtime()->set_hours(10);
        state.rooms[id] = room;
    }
}

} // namespace kelvara::backend
