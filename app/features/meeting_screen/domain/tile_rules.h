#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "models/records/participant_meta.h"

#include <QString>

// How a participant's tile is drawn at a given size, and what the local user may do on it.
namespace kelvara::room {

// "tile:<identity>" for a camera tile, "share:<identity>" for a screen share.
[[nodiscard]] QString tileNameOf(const models::ParticipantTrack &track);

enum class TileSizeClass { small, medium, large };

struct TileMetrics {
    int iconSize;
    int cornerRadius;
    int inset;
    int largestAvatar;
};

// By the width the tile may take.
[[nodiscard]] TileSizeClass tileSizeClassOf(int maxWidth);
[[nodiscard]] TileMetrics tileMetricsOf(TileSizeClass sizeClass);
// Room for the icon rows above and below it, clamped to 16..the class's largest avatar.
[[nodiscard]] int tileAvatarSize(TileSizeClass sizeClass, int maxHeight);

// Who looks at whose tile, as far as moderating it goes.
struct TileModerationView {
    QString ownerId; // of the main room
    QString localIdentity;
    models::ParticipantMeta localMeta;
    QString tileIdentity;
    models::ParticipantMeta tileMeta;
};
// Never the owner's tile; always for the owner; else a moderator on a non-moderator's tile.
[[nodiscard]] bool mayModerateTile(const TileModerationView &view);
[[nodiscard]] bool mayModerateTile(const models::RoomNewState &state, const QString &tileIdentity,
                                   const models::ParticipantMeta &tileMeta);

// The hand and webinar controls of a tile.
struct TileHandControls {
    bool giveFloor = false;        // a raised hand without the right to speak
    bool handBadge = false;        // a raised hand, when not asked to give the floor
    bool handStatusIcon = false;   // the badge's place on small tiles, among the status icons
    bool forbidMicrophone = false; // a speaking non-moderator
};
[[nodiscard]] TileHandControls tileHandControlsOf(const models::ParticipantMeta &tileMeta,
                                                  bool mayModerate, bool isWebinar,
                                                  TileSizeClass sizeClass);

} // namespace kelvara::room
