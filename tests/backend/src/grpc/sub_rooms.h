#pragma once

#include "backend_state.h"

#include <optional>
#include <string>

namespace kelvara::backend {

class MediaServerLink;

// The data topics the server sends about sub-rooms.
inline constexpr const char *removedFromSubRoomTopic = "removedFromSubRoom";
inline constexpr const char *closeSubRoomsTopic = "closeSubRooms";

[[nodiscard]] BackendSubRoom *findSubRoom(BackendRoom &room, const std::string &subRoomId);
// The sub-room the participant is placed in or inside, or null.
[[nodiscard]] BackendSubRoom *subRoomOf(BackendRoom &room, const std::string &participantId);

// The sub-room whose media room the participant is in (as far as the backend knows), or null.
[[nodiscard]] BackendSubRoom *mediaSubRoomOf(BackendRoom &room, const std::string &participantId);

// The functions below keep the participants' metadata in the main media room in step; media
// may be null (placeholder tokens): then only the state changes.

// Puts the participant in the sub-room, out of any other.
void placeInSubRoom(BackendRoom &room, BackendSubRoom &subRoom, const std::string &participantId,
                    SubRoomPlace place, MediaServerLink *media);
// Takes the participant out of its sub-room; where it stood there, if it was in one.
std::optional<SubRoomPlace> takeOutOfSubRoom(BackendRoom &room, const std::string &participantId,
                                             MediaServerLink *media);
// Sends everyone's sub-room keys again, after the sub-rooms started or stopped.
void resendSubRoomKeys(const BackendRoom &room, MediaServerLink *media);

} // namespace kelvara::backend
