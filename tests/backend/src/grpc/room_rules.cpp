/*
 * Finds rooms by id and decides whether the caller may moderate them. Lookups hand the room back
 * through a reference to a pointer and report failure as a gRPC status, so check the status before
 * using the pointer. An unknown room is reported before permission is looked at.
 */
#include "room_rules.h"

#include "sub_rooms.h"

namespace kelvara::backend {

bool isModerator(const BackendRoom &room, const BackendUser &user)
{
    // The owner passes without an entry in room.permissions, so an owner who has not joined yet
    // can still moderate.
    if (room.settings.ownerid() == user.id)
        return true;
    auto found = room.permissions.find(user.id);
    return found != room.permissions.end() &&
           found->second.contains(v1::ROOM_PERMISSION_MODERATE_ROOM);
}

grpc::Status findRoom(BackendState &state, const std::string &roomId, BackendRoom *&room)
{
    room = state.room(roomId);
    return room ? grpc::Status::OK : notFound("room");
}

grpc::Status findModeratedRoom(BackendState &state, const Caller &caller, const std::string &roomId,
                               BackendRoom *&room)
{
    if (auto status = findRoom(state, roomId, room); !status.ok())
        return status;
    return isModerator(*room, *caller.user) ? grpc::Status::OK : denied();
}

grpc::Status findModeratedMediaRoom(BackendState &state, const Caller &caller,
                                    const std::string &mediaRoomId, BackendRoom *&room,
                                    BackendSubRoom *&subRoom)
{
    subRoom = nullptr;
    room = state.room(mediaRoomId);
    // Runs only when no main room has this id. Setting room ends the search, and permission is
    // then judged on the main room that holds the sub-room.
    for (auto it = state.rooms.begin(); !room && it != state.rooms.end(); ++it)
        if ((subRoom = findSubRoom(it->second, mediaRoomId)))
            room = &it->second;
    if (!room)
        return notFound("room");
    return isModerator(*room, *caller.user) ? grpc::Status::OK : denied();
}

} // namespace kelvara::backend
