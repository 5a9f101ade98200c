/*
 * Declares the translation layer between room models and wire messages, as free functions that
 * take their input by const reference and return a new value. A caller builds a request here,
 * sends it elsewhere, and hands the response to a reader where one exists. The enum overloads are
 * public too, so other code can map single values the same way.
 */
#pragma once

#include "models/room/room_params.h"
#include "models/room/room_results.h"
#include "protocol/backend/grpc/wire.h"

// Request builders and response readers of the room operations: each builder
// makes a fresh message and sets exactly the fields its operation fixes.
namespace kelvara::protocol::requests {

[[nodiscard]] wire::GetRoomRequest getRoom(const models::GetRoomParams &params);
[[nodiscard]] wire::JoinRoomRequest joinRoom(const models::JoinRoomParams &params);
[[nodiscard]] wire::GetRoomTokenRequest getRoomToken(const models::GetRoomTokenParams &params);
[[nodiscard]] wire::CreateRoomV2Request createRoom(const models::CreateRoomParams &params);

[[nodiscard]] wire::GivePermissionsRequest givePermissions(const models::PermissionsParams &params);
[[nodiscard]] wire::RemovePermissionsRequest
removePermissions(const models::PermissionsParams &params);
[[nodiscard]] wire::UpdateActiveRoomRequest
updateActiveRoom(const models::UpdateActiveRoomParams &params);
[[nodiscard]] wire::GetRoomSessionParticipantsRequest
getRoomSessionParticipants(const models::GetRoomSessionParticipantsParams &params);
[[nodiscard]] wire::GetRoomSessionsRequest
getRoomSessions(const models::GetRoomSessionsParams &params);

[[nodiscard]] models::JoinRoomResult joinRoomResult(const wire::JoinRoomResponse &response);
// The planned moment is filled in only when the response has a usable date and time, so callers
// must handle its absence.
[[nodiscard]] models::RoomInfoModel roomInfo(const wire::GetRoomResponse &response);
[[nodiscard]] models::BanList banList(const wire::BanListResponse &response);

// Reading is lossy: unknown wire values collapse to unspecified, so converting one back does not
// restore the original number.
[[nodiscard]] models::ParticipantPermissions fromWire(wire::RoomPermission permission);
[[nodiscard]] wire::RoomPermission toWire(models::ParticipantPermissions permission);
[[nodiscard]] models::RoomType fromWire(wire::RoomType type);
[[nodiscard]] wire::RoomType toWire(models::RoomType type);
[[nodiscard]] models::RoomPrivacy fromWire(wire::RoomPrivacy privacy);
[[nodiscard]] wire::RoomPrivacy toWire(models::RoomPrivacy privacy);

} // namespace kelvara::protocol::requests
