#include "meeting_list_seeds.h"

#include <string>

namespace kelvara::backend {
namespace {

v1::UserRoomItem favouriteItem(const v1::GetRoomResponse &room, int64_t lastVisited)
{
    v1::UserRoomItem item;
    item.set_roomid(room.roomid());
    item.set_ownerid(room.ownerid());
    item.set_roomtitle(room.title());
    item.mutable_lastvisited()->set_seconds(lastVisited);
    item.set_favorite(true);
    item.set_permanent(true);
    item.set_roomtype(room.roomtype());
    item.set_roomprivacy(room.roomprivacy());
    item.set_duration(600);
    return item;
}

BackendRoom listRoom(const std::string &id, const std::string &title)
{
    BackendRoom room;
    auto &s = room.settings;
    s.set_roomid(id);
    s.set_ownerid(seed::aliceId);
    s.set_title(title);
    s.set_permanent(true);
    s.set_roomtype(v1::ROOM_TYPE_ALL_ON_SCREEN);
    s.set_roomprivacy(v1::ROOM_PRIVACY_FREE);
    return room;
}

} // namespace

void seedMeetingLists(BackendState &state)
{
    auto &history = state.history[seed::aliceId];
    // The seeded rows come first; the new ones visited one hour apart before them.
    const int added = seed::listHistoryRows - int(history.size());
    for (int i = 0; i < added; ++i) {
        const std::string id = "room-list-" + std::to_string(i + 1);
        BackendRoom room = listRoom(id, "Meeting " + std::to_string(i + 1));
        history.push_back(favouriteItem(room.settings, 1766000000 - int64_t(i) * 3600));
        state.rooms[id] = room;
    }
    for (int i = 0; i < 2; ++i) {
        const std::string id = "room-planned-" + std::to_string(i + 1);
        BackendRoom room = listRoom(id, "Planned " + std::to_string(i + 1));
        auto *date = room.settings.mutable_planneddate();
        date->set_year(2026);
        date->set_month(4);
        date->set_day(1 + i);
        room.settings.mutable_plannedtime()->set_hours(10);
        state.rooms[id] = room;
    }
}

} // namespace kelvara::backend
