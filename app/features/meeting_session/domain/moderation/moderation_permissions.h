#pragma once

#include "models/records/permissions.h"
#include "models/records/room_enums.h"

#include <optional>

// Which permissions a moderator's role changes grant or take, in the order they go on the wire.
namespace kelvara::room {

// One request of a role change: grant the permissions, or take them away.
struct PermissionChange {
    bool grant = false;
    models::PermissionList permissions;
};

[[nodiscard]] PermissionChange microphoneChange(bool isMicEnabled);
[[nodiscard]] PermissionChange cameraChange(bool isCamEnabled);
[[nodiscard]] PermissionChange screenShareChange(bool isScreenShared);
// Making a moderator grants everything whatever the room; taking the role away also takes the
// media rights in a webinar, and does nothing in a room of unspecified kind.
[[nodiscard]] std::optional<PermissionChange> moderatorChange(models::RoomType roomType,
                                                              bool isModerator);
// A moderator loses the role first, then gets the media rights.
[[nodiscard]] QList<PermissionChange> speakerChanges(bool isModerator);
[[nodiscard]] PermissionChange listenerChange();
// What a request to turn the microphone on needs first: the right to use it.
[[nodiscard]] PermissionChange microphoneGrant();

} // namespace kelvara::room
