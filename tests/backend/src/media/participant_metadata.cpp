#include "participant_metadata.h"

#include "kelvara/v1/common.pb.h"

namespace kelvara::backend {

nlohmann::ordered_json permissionNames(const std::set<int> &permissions)
{
    auto names = nlohmann::ordered_json::array();
    for (int permission : permissions)
        if (v1::RoomPermission_IsValid(permission) && permission != v1::ROOM_PERMISSION_UNSPECIFIED)
            names.push_back(v1::RoomPermission_Name(static_cast<v1::RoomPermission>(permission)));
    return names;
}

nlohmann::ordered_json subRoomKeys(const BackendRoom &room, const std::string &participantId)
{
    for (const auto &subRoom : room.subRooms)
        if (const auto place = subRoom.participants.find(participantId);
            place != subRoom.participants.end())
            // Inside a running sub-room the participant stays in the main room, hidden there.
            return {
                {"subRoomId", subRoom.id},
                {"invitedToSubRoom", room.subRoomsStarted && place->second == SubRoomPlace::Placed},
                {"hidden", room.subRoomsStarted && place->second == SubRoomPlace::Inside}};
    return {{"subRoomId", ""}, {"invitedToSubRoom", false}, {"hidden", false}};
}

nlohmann::ordered_json participantMetadata(const BackendRoom &room, const BackendUser &user,
                                           const std::string &displayName)
{
    const auto granted = room.permissions.find(user.id);
    nlohmann::ordered_json meta = {
        {"firstName", user.info.firstname()},
        {"lastName", user.info.lastname()},
        {"displayName", displayName},
        {"statusText", user.info.statustext()},
        {"avatarUrl", user.info.avatarurl()},
        {"deviceType", v1::ParticipantDeviceType_Name(v1::PARTICIPANT_DEVICE_TYPE_DESKTOP)},
        {"permissions",
         permissionNames(granted == room.permissions.end() ? std::set<int>{} : granted->second)},
        {"waiting", room.joinRequests.contains(user.id)},
        {"guest", user.guest},
    };
    meta.update(subRoomKeys(room, user.id));
    return meta;
}

std::string mediaSourceName(v1::TrackSource source)
{
    switch (source) {
    case v1::TRACK_SOURCE_CAMERA:
        return "camera";
    case v1::TRACK_SOURCE_MICROPHONE:
        return "microphone";
    case v1::TRACK_SOURCE_SCREEN_SHARE:
        return "screenShareVideo";
    case v1::TRACK_SOURCE_SCREEN_SHARE_AUDIO:
        return "screenShareAudio";
    default:
        return {};
    }
}

} // namespace kelvara::backend
