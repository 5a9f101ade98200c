/*
 * Decides a tile's name, its measures and its moderation controls from the values passed in,
 * keeping no state. The width picks a size class, which in turn sets the metrics, the avatar's
 * limit and where a raised hand shows. Whether the local user may moderate is settled first and
 * then handed to tileHandControlsOf.
 */
#include "features/meeting_screen/domain/tile_rules.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::room {

QString tileNameOf(const models::ParticipantTrack &track)
{
    // A track without a participant gets the bare prefix as its name, so such tiles of one kind
    // share it.
    const QString identity = track.participant ? track.participant->identity : QString();
    return (track.isScreenShare ? u"share:"_s : u"tile:"_s) + identity;
}

TileSizeClass tileSizeClassOf(int maxWidth)
{
    // 257 is still small, 258 to 331 medium, and 332 starts large.
    if (maxWidth < 258)
        return TileSizeClass::small;
    return maxWidth < 332 ? TileSizeClass::medium : TileSizeClass::large;
}

TileMetrics tileMetricsOf(TileSizeClass sizeClass)
{
    switch (sizeClass) {
    case TileSizeClass::small:
        return {.iconSize = 20, .cornerRadius = 20, .inset = 8, .largestAvatar = 40};
    case TileSizeClass::medium:
        return {.iconSize = 24, .cornerRadius = 20, .inset = 8, .largestAvatar = 40};
    case TileSizeClass::large:
        break;
    }
    return {.iconSize = 24, .cornerRadius = 32, .inset = 20, .largestAvatar = 82};
}

int tileAvatarSize(TileSizeClass sizeClass, int maxHeight)
{
    const TileMetrics metrics = tileMetricsOf(sizeClass);
    // Half the height left after an icon row with its insets above and below. Large at 200: (200 -
    // 2 * 64) / 2 = 36. A low tile goes negative and is clamped to 16.
    const int free = (maxHeight - 2 * (metrics.iconSize + 2 * metrics.inset)) / 2;
    return std::clamp(free, 16, metrics.largestAvatar);
}

bool mayModerateTile(const TileModerationView &view)
{
    // Before the room's metadata arrives nobody is its owner.
    const bool ownerKnown = !view.ownerId.isEmpty();
    // Comes before the owner's own right, so owners can't moderate their own tile either.
    if (ownerKnown && view.tileIdentity == view.ownerId)
        return false;
    if (ownerKnown && view.localIdentity == view.ownerId)
        return true;
    return isModerator(view.localMeta) && !isModerator(view.tileMeta);
}

bool mayModerateTile(const models::RoomNewState &state, const QString &tileIdentity,
                     const models::ParticipantMeta &tileMeta)
{
    // Without a local participant the identity stays empty and can't match a known owner.
    const auto local = currentLocalParticipant(state);
    return mayModerateTile({.ownerId = mainRoomMetaOrDefault(state).ownerId,
                            .localIdentity = local ? local->identity : QString(),
                            .localMeta = localParticipantMetaOf(state),
                            .tileIdentity = tileIdentity,
                            .tileMeta = tileMeta});
}

TileHandControls tileHandControlsOf(const models::ParticipantMeta &tileMeta, bool mayModerate,
                                    bool isWebinar, TileSizeClass sizeClass)
{
    const bool moderated = mayModerate && isWebinar;
    const bool mayTalk = canShareAudio(tileMeta);
    TileHandControls controls;
    if (tileMeta.handRaisedTS) {
        // In a webinar, a moderator gets this button in place of the badge; on a small tile the
        // status icon shows as well.
        controls.giveFloor = moderated && !mayTalk;
        const bool small = sizeClass == TileSizeClass::small;
        controls.handBadge = !controls.giveFloor && !small;
        controls.handStatusIcon = small;
    }
    // Doesn't depend on a raised hand, and excludes giveFloor, since that needs mayTalk to be
    // false.
    controls.forbidMicrophone = moderated && mayTalk && !isModerator(tileMeta);
    return controls;
}

} // namespace kelvara::room
