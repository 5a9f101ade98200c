/*
 * Compares two permission lists and sums up the difference as one notification. Each list becomes
 * a bit set, which makes order and repeats irrelevant and leaves the comparison to a few bit
 * operations.
 */
#include "features/meeting_session/domain/moderation/permission_change.h"

namespace kelvara::room {

using models::ParticipantPermissions;

namespace {

using PermissionBits = unsigned;

// Needs each enumerator's value to be below the bit width of unsigned; a larger shift is
// undefined.
PermissionBits bitOf(ParticipantPermissions permission)
{
    return 1U << unsigned(permission);
}

PermissionBits bitsOf(const models::PermissionList &permissions)
{
    PermissionBits bits = 0;
    for (const auto permission : permissions)
        bits |= bitOf(permission);
    return bits;
}

} // namespace

std::optional<models::PermissionChangedNotification>
permissionChange(const models::PermissionList &before, const models::PermissionList &after)
{
    const PermissionBits old = bitsOf(before);
    const PermissionBits now = bitsOf(after);
    const PermissionBits added = now & ~old;
    const PermissionBits removed = old & ~now;
    if (added == 0 && removed == 0)
        return std::nullopt;
    // One loss is enough to make this a removal, and grants that came with it are not reported.
    // Going from audio and video to video and screen share gives granted = false with only audio
    // marked.
    const bool granted = removed == 0;
    const PermissionBits changed = granted ? added : removed;
    const auto holds = [changed](ParticipantPermissions p) { return (changed & bitOf(p)) != 0; };
    // Both moderator permissions count as one kind, so gaining or losing either of them sets the
    // same flag. The values are given by position and have to follow the field order of the
    // notification.
    return models::PermissionChangedNotification{granted,
                                                 holds(ParticipantPermissions::modifyPermissions) ||
                                                     holds(ParticipantPermissions::moderateRoom),
                                                 holds(ParticipantPermissions::shareVideo),
                                                 holds(ParticipantPermissions::shareAudio),
                                                 holds(ParticipantPermissions::shareScreen)};
}

} // namespace kelvara::room
