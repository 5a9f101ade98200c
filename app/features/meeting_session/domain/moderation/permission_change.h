#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "models/records/permissions.h"

#include <optional>

namespace kelvara::room {

// What a change of our permissions tells the user: the kinds granted when only grants came,
// else the kinds taken; none when the set stayed the same (order and repeats aside).
[[nodiscard]] std::optional<models::PermissionChangedNotification>
permissionChange(const models::PermissionList &before, const models::PermissionList &after);

} // namespace kelvara::room
