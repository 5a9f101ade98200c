#pragma once

#include "call_gate.h"

namespace kelvara::backend {

// Rules several services share about rooms and their people.
[[nodiscard]] bool isModerator(const BackendRoom &room, const BackendUser &user);
// The room, or NOT_FOUND "room not found".
grpc::Status findRoom(BackendState &state, const std::string &roomId, BackendRoom *&room);
// The room when the caller may moderate it; NOT_FOUND or PERMISSION_DENIED otherwise.
grpc::Status findModeratedRoom(BackendState &state, const Caller &caller, const std::string &roomId,
                               BackendRoom *&room);
// The room whose meeting a media room belongs to, when the caller may moderate that room: the
// room of that id, or the room holding a sub-room of that id. Moderators of the main room act
// in its sub-rooms.
grpc::Status findModeratedMediaRoom(BackendState &state, const Caller &caller,
                                    const std::string &mediaRoomId, BackendRoom *&room);
// Inside a method of a service that holds m_gate: `room` is the request's room, or the method
// answers the lookup's error.
#define KELVARA_MODERATED(roomId)                                                                  \
    BackendRoom *room = nullptr;                                                                   \
    if (auto status = findModeratedRoom(m_gate.state(), caller, roomId, room); !status.ok())       \
        return status;
// The same for a media room's name: `room` is the main room of its meeting.
#define KELVARA_MODERATED_MEDIA(mediaRoomId)                                                       \
    BackendRoom *room = nullptr;                                                                   \
    if (auto status = findModeratedMediaRoom(m_gate.state(), caller, mediaRoomId, room);           \
        !status.ok())                                                                              \
        return status;
// A webinar is recorded by its moderators; any other meeting by whoever is in it.
#define KELVARA_RECORDED_BY_CALLER(roomId)                                                         \
    BackendRoom *room = nullptr;                                                                   \
    if (auto status = findRoom(m_gate.state(), roomId, room); !status.ok())                        \
        return status;                                                                             \
    if (room->settings.roomtype() == v1::ROOM_TYPE_WEBINAR && !isModerator(*room, *caller.user))   \
        return denied("only a moderator records a webinar");
#define KELVARA_JOINED(roomId)                                                                     \
    BackendRoom *room = nullptr;                                                                   \
    if (auto status = findRoom(m_gate.state(), roomId, room); !status.ok())                        \
        return status;

// Pages a list by skip and limit (a limit of 0 or less: everything after skip).
template <class T> std::vector<T> page(const std::vector<T> &all, int64_t skip, int64_t limit)
{
    std::vector<T> result;
    for (int64_t i = std::max<int64_t>(skip, 0); i < int64_t(all.size()); ++i) {
        if (limit > 0 && int64_t(result.size()) >= limit)
            break;
        result.push_back(all[size_t(i)]);
    }
    return result;
}

} // namespace kelvara::backend
