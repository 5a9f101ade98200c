#pragma once

#include "grpc/backend_state.h"

#include <nlohmann/json.hpp>

namespace kelvara::backend {

// The room's metadata text on the media server, in the keys the clients read: its settings,
// what runs in it (recording, broadcast, sub-rooms, a poll) and its meeting's start in
// seconds. Keys of things that are not running are left out.
[[nodiscard]] nlohmann::ordered_json roomMetadata(const BackendRoom &room);

} // namespace kelvara::backend
