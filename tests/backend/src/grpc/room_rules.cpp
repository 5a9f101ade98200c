#include "room_rules.h"

namespace kelvara::backend {

bool isModerator(const BackendRoom &room, const BackendUser &user)
{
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

} // namespace kelvara::backend
