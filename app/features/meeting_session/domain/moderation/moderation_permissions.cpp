/*
 * Translates role and media choices into grant or take-away requests, without sending anything.
 * The single-right changes flip what the participant holds now, while the role changes work from
 * fixed permission sets. The caller passes the current state, not the wanted one, and carries out
 * a list of changes in its order.
 */
#include "features/meeting_session/domain/moderation/moderation_permissions.h"

namespace kelvara::room {
namespace {

using P = models::ParticipantPermissions;

PermissionChange toggled(bool holds, P permission)
{
    // Holding the right means the request takes it away, so the flag is the opposite of the
    // current state: a microphone that is allowed now gives grant = false.
    return {!holds, {permission}};
}

const models::PermissionList &everything()
{
    // Built on the first call and then shared, so it does not depend on the order in which globals
    // are set up. Callers copy it into their change.
    static const models::PermissionList all{P::moderateRoom, P::modifyPermissions, P::shareAudio,
                                            P::shareScreen, P::shareVideo};
    return all;
}

const models::PermissionList &moderatorRights()
{
    static const models::PermissionList rights{P::moderateRoom, P::modifyPermissions};
    return rights;
}

} // namespace

PermissionChange microphoneChange(bool isMicEnabled)
{
    return toggled(isMicEnabled, P::shareAudio);
}

PermissionChange cameraChange(bool isCamEnabled)
{
    return toggled(isCamEnabled, P::shareVideo);
}

PermissionChange screenShareChange(bool isScreenShared)
{
    return toggled(isScreenShared, P::shareScreen);
}

std::optional<PermissionChange> moderatorChange(models::RoomType roomType, bool isModerator)
{
    if (!isModerator)
        return PermissionChange{true, everything()};
    // Only taking the role away depends on the room. An all-on-screen room leaves the former
    // moderator audio, video and screen sharing, while a webinar takes all five permissions.
    switch (roomType) {
    case models::RoomType::allOnScreen:
        return PermissionChange{false, moderatorRights()};
    case models::RoomType::webinar:
        return PermissionChange{false, everything()};
    case models::RoomType::unspecified:
        break;
    }
    return std::nullopt;
}

QList<PermissionChange> speakerChanges(bool isModerator)
{
    QList<PermissionChange> changes;
    // The two sets do not overlap, so the grant that follows gives back nothing taken here.
    // Someone who is not a moderator gets one change, a moderator two.
    if (isModerator)
        changes.append({false, moderatorRights()});
    changes.append({true, {P::shareAudio, P::shareVideo, P::shareScreen}});
    return changes;
}

PermissionChange listenerChange()
{
    return {false, everything()};
}

PermissionChange microphoneGrant()
{
    return {true, {P::shareAudio}};
}

} // namespace kelvara::room
