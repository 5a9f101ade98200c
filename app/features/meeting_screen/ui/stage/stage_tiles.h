#pragma once

#include "features/meeting_screen/ui/stage/participant_tile.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/participants/ui/moderation/meeting_moderation.h"

#include <QHash>
#include <QList>

#include <functional>

class QWidget;

namespace kelvara::room {

using StageTile = ParticipantTile;
using StageTileFlags = TileFlags;

// What every tile of the stage is given besides its track: the tap, and the meeting, which
// tells a tile who may moderate it.
struct StageTileHooks {
    std::function<void(const models::ParticipantTrack &)> tapped;
    const MeetingRoomHolder *meeting = nullptr;
    ModeratorHolder *moderation = nullptr;
};

// Every tile of the stage is made and fed here; tiles carry "tile:"/"share:" + identity.
[[nodiscard]] StageTile *makeStageTile(StageTileFlags flags, const StageTileHooks &hooks,
                                       QWidget *parent);
void showStageTrack(StageTile &tile, const models::ParticipantTrack &track,
                    const StageTileHooks &hooks);

// One layout's tiles by participant and source: a tile whose track stays keeps its view.
class StageTileSet {
public:
    StageTileSet(StageTileFlags flags, StageTileHooks hooks, QWidget *parent);
    ~StageTileSet();
    StageTileSet(const StageTileSet &) = delete;
    StageTileSet &operator=(const StageTileSet &) = delete;

    // The tiles of the tracks in their order; tiles of tracks gone are deleted.
    QList<StageTile *> show(const QList<models::ParticipantTrack> &tracks);

private:
    StageTileFlags m_flags;
    StageTileHooks m_hooks;
    QWidget *m_parent;
    QHash<QString, StageTile *> m_tiles;
};

} // namespace kelvara::room
