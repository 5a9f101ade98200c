/*
 * Builds the JSON object that describes a room, or one of its sub-rooms, from the backend's stored
 * state. The sub-room form starts as a full copy of the main room's and then overwrites or erases
 * what belongs to the main room alone. Nothing here takes the state mutex, so a caller sharing the
 * room with other threads holds it, as PollChannels::finish does.
 */
#include "room_metadata.h"

namespace kelvara::backend {
namespace {

void addActivity(nlohmann::ordered_json &meta, const std::optional<RoomActivity> &activity,
                 const char *byKey, const char *sinceKey)
{
    // The true/false flag for the activity is written by roomMetadata in either case; just these
    // two keys depend on the value being there.
    if (!activity)
        return;
    meta[byKey] = activity->by;
    meta[sinceKey] = activity->since;
}

} // namespace

nlohmann::ordered_json roomMetadata(const BackendRoom &room)
{
    const auto &s = room.settings;
    auto subRooms = nlohmann::ordered_json::array();
    for (const auto &subRoom : room.subRooms)
        subRooms.push_back({{"roomId", subRoom.id},
                            {"title", subRoom.title},
                            {"isModeratorCalled", subRoom.moderatorCalled}});
    // Without a media session startTS is 0 and roomSessionId is empty, and without a poll
    // activePollID is empty: these keys stay present.
    nlohmann::ordered_json meta = {
        {"ownerId", s.ownerid()},
        {"roomType", v1::RoomType_Name(s.roomtype())},
        {"roomPrivacy", v1::RoomPrivacy_Name(s.roomprivacy())},
        {"permanent", s.permanent()},
        {"startTS", room.mediaSession ? room.mediaSession->startedAt : 0},
        {"hasWaitingRoom", s.haswaitingroom()},
        {"recording", room.recording.has_value()},
        {"title", s.title()},
        {"usersCanShareAudio", s.userscanshareaudio()},
        {"usersCanShareVideo", s.userscansharevideo()},
        {"usersCanShareScreen", s.userscansharescreen()},
        {"usersCanLocalRecording", s.userscanlocalrecording()},
        {"allowRoomTransition", room.allowRoomTransition},
        {"subRooms", std::move(subRooms)},
        {"isSubRoomsStarted", room.subRoomsStarted},
        {"isSubRoom", false},
        {"broadcastEnabled", s.broadcastenabled()},
        {"broadcasting", room.broadcasting.has_value()},
        {"activePollID", room.activePollId.value_or("")},
        {"roomSessionId", room.mediaSession ? room.mediaSession->id : ""},
        {"pendingLocalRecordRequests", nlohmann::ordered_json::array()},
        {"recordingAudio", false},
    };
    addActivity(meta, room.recording, "recorderId", "recordStartTS");
    addActivity(meta, room.broadcasting, "broadcasterId", "broadcastStartTS");
    return meta;
}

nlohmann::ordered_json subRoomMetadata(const BackendRoom &room, const BackendSubRoom &subRoom)
{
    auto meta = roomMetadata(room);
    // update replaces the values of existing keys, so a key newly added to roomMetadata reaches
    // sub-rooms as well unless it is overridden here.
    meta.update({
        {"hasWaitingRoom", false},
        {"recording", false},
        {"title", subRoom.title},
        {"subRooms", nlohmann::ordered_json::array()},
        {"isSubRoomsStarted", false},
        {"isSubRoom", true},
        {"broadcasting", false},
        {"activePollID", ""},
    });
    // These are in the copy when the main room is recording or broadcasting; erasing an absent key
    // does nothing.
    for (const char *key : {"recorderId", "recordStartTS", "broadcasterId", "broadcastStartTS"})
        meta.erase(key);
    return meta;
}

} // namespace kelvara::backend
