#pragma once

#include "models/records/room_enums.h"

#include <QList>

namespace kelvara::models {

using PermissionList = QList<ParticipantPermissions>;

[[nodiscard]] inline bool holdsShareVideo(const PermissionList &permissions)
{
    return permissions.contains(ParticipantPermissions::shareVideo);
}

[[nodiscard]] inline bool holdsShareAudio(const PermissionList &permissions)
{
    return permissions.contains(ParticipantPermissions::shareAudio);
}

[[nodiscard]] inline bool holdsShareScreen(const PermissionList &permissions)
{
    return permissions.contains(ParticipantPermissions::shareScreen);
}

[[nodiscard]] inline bool holdsModifyPermissions(const PermissionList &permissions)
{
    return permissions.contains(ParticipantPermissions::modifyPermissions);
}

[[nodiscard]] inline bool holdsModerateRoom(const PermissionList &permissions)
{
    return permissions.contains(ParticipantPermissions::moderateRoom);
}

// Moderators address everyone, speakers listeners and speakers, the rest listeners.
[[nodiscard]] inline PollTargetGroup
pollTargetGroupFromPermissions(const PermissionList &permissions)
{
    if (holdsModerateRoom(permissions) || holdsModifyPermissions(permissions))
        return PollTargetGroup::all;
    if (holdsShareAudio(permissions) || holdsShareVideo(permissions))
        return PollTargetGroup::listenersAndSpeakers;
    return PollTargetGroup::listeners;
}

} // namespace kelvara::models
