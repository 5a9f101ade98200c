#pragma once

#include "grpc/backend_state.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace kelvara::backend {

// The metadata text the backend gives a participant of the media room, in the
// keys the clients read: who it is, its device, what it may do and its sub-room.
[[nodiscard]] nlohmann::ordered_json participantMetadata(const BackendRoom &room,
                                                         const BackendUser &user,
                                                         const std::string &displayName);

// Which sub-room the participant is placed in or inside ("subRoomId", "" for none), and
// whether that is an invitation still ("invitedToSubRoom": placed while the sub-rooms run).
[[nodiscard]] nlohmann::ordered_json subRoomKeys(const BackendRoom &room,
                                                 const std::string &participantId);

// RoomPermission numbers as the metadata spells them ("ROOM_PERMISSION_SEND_CHAT", ...).
[[nodiscard]] nlohmann::ordered_json permissionNames(const std::set<int> &permissions);

// The media server's name of a track source ("camera", ...); empty for none.
[[nodiscard]] std::string mediaSourceName(v1::TrackSource source);

} // namespace kelvara::backend
