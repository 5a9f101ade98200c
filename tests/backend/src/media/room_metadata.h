#pragma once

#include "grpc/backend_state.h"

#include <nlohmann/json.hpp>

namespace kelvara::backend {

// The room's metadata text on the media server, in the keys the clients read: its settings,
// what runs in it (recording, broadcast, sub-rooms, a poll) and its meeting's start in
// seconds. Keys of things that are not running are left out.
[[nodiscard]] nlohmann::ordered_json roomMetadata(const BackendRoom &room);

// A sub-room's media room metadata: the meeting's settings under the sub-room's title, marked
// isSubRoom. Recording, broadcast, polls, sub-rooms and the waiting room stay with the main room.
[[nodiscard]] nlohmann::ordered_json subRoomMetadata(const BackendRoom &room,
                                                     const BackendSubRoom &subRoom);

} // namespace kelvara::backend
