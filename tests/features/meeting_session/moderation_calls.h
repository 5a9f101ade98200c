/*
 * Gives tests short names for the backend's moderation methods and for the permission values. The
 * method names come from the rpc stubs' own paths, so logged calls are compared with the stubs'
 * text and not with a retyped copy.
 */
#pragma once

// The moderation calls as the local backend logs them, and the permissions they hand out.
#include "protocol/backend/stubs/rpc_methods.h"

#include <string>

namespace kelvara::testing {

inline const std::string kGive = protocol::rpc::RoomManagerService::GivePermissions::path;
inline const std::string kRemove = protocol::rpc::RoomManagerService::RemovePermissions::path;
inline const std::string kMute = protocol::rpc::RoomManagerService::MuteParticipantTrack::path;
inline const std::string kKick = protocol::rpc::RoomManagerService::KickParticipant::path;
inline const std::string kBan = protocol::rpc::RoomManagerService::BanParticipant::path;
inline const std::string kClose = protocol::rpc::RoomManagerService::CloseRoom::path;
inline const std::string kBanList = protocol::rpc::RoomService::BanList::path;

// Plain ints, so that they go straight into the QList<int> and std::set<int> in which tests keep
// permission lists.
inline constexpr int CHAT = v1::ROOM_PERMISSION_SEND_CHAT, AUDIO = v1::ROOM_PERMISSION_SHARE_AUDIO,
                     VIDEO = v1::ROOM_PERMISSION_SHARE_VIDEO,
                     SCREEN = v1::ROOM_PERMISSION_SHARE_SCREEN,
                     MODIFY = v1::ROOM_PERMISSION_MODIFY_PERMISSIONS,
                     MODERATE = v1::ROOM_PERMISSION_MODERATE_ROOM;

} // namespace kelvara::testing
