#pragma once

#include "protocol/grpc/wire.h"
#include "protocol/room/room_params.h"
#include "protocol/room/room_results.h"

// Request builders and response readers of the room operations: each builder
// makes a fresh message and sets exactly the fields its operation fixes.
namespace kelvara::protocol::requests {

[[nodiscard]] wire::GetRoomRequest getRoom(const GetRoomParams &params);
[[nodiscard]] wire::JoinRoomRequest joinRoom(const JoinRoomParams &params);
[[nodiscard]] wire::GetRoomTokenRequest getRoomToken(const GetRoomTokenParams &params);
[[nodiscard]] wire::CreateRoomV2Request createRoom(const CreateRoomParams &params);

[[nodiscard]] wire::GivePermissionsRequest givePermissions(const PermissionsParams &params);
[[nodiscard]] wire::RemovePermissionsRequest removePermissions(const PermissionsParams &params);
[[nodiscard]] wire::UpdateActiveRoomRequest updateActiveRoom(const UpdateActiveRoomParams &params);
[[nodiscard]] wire::GetRoomSessionsRequest getRoomSessions(const GetRoomSessionsParams &params);

[[nodiscard]] JoinRoomResult joinRoomResult(const wire::JoinRoomResponse &response);
[[nodiscard]] RoomInfoModel roomInfo(const wire::GetRoomResponse &response);
[[nodiscard]] BanList banList(const wire::BanListResponse &response);

[[nodiscard]] ParticipantPermissions fromWire(wire::RoomPermission permission);
[[nodiscard]] wire::RoomPermission toWire(ParticipantPermissions permission);
[[nodiscard]] RoomType fromWire(wire::RoomType type);
[[nodiscard]] wire::RoomType toWire(RoomType type);
[[nodiscard]] RoomPrivacy fromWire(wire::RoomPrivacy privacy);
[[nodiscard]] wire::RoomPrivacy toWire(RoomPrivacy privacy);

} // namespace kelvara::protocol::requests
