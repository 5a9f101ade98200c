#pragma once

#include "models/room/in_meeting_values.h"

#include <QHash>
#include <QList>

#include <functional>

class QWidget;

namespace kelvara::room {

class MeetingTile;

// What a tile of the stage offers besides its video.
struct StageTileFlags {
    bool isFullScreen = false; // collapse rather than expand
    bool isZoomable = false;
    bool showOverlay = false; // status icons and the expand or collapse button
};

using StageTile = MeetingTile;
using StageTap = std::function<void(const models::ParticipantTrack &)>;

// Every tile of the stage is made and fed here. Named tiles carry "tile:"/"share:" + identity.
[[nodiscard]] StageTile *makeStageTile(StageTileFlags flags, StageTap tapped, QWidget *parent,
                                       bool named = true);
void showStageTrack(StageTile &tile, const models::ParticipantTrack &track);

// One layout's tiles by participant and source: a tile whose track stays keeps its view.
class StageTileSet {
public:
    StageTileSet(StageTileFlags flags, StageTap tapped, QWidget *parent);
    ~StageTileSet();
    StageTileSet(const StageTileSet &) = delete;
    StageTileSet &operator=(const StageTileSet &) = delete;

    // The tiles of the tracks in their order; tiles of tracks gone are deleted.
    QList<StageTile *> show(const QList<models::ParticipantTrack> &tracks);

private:
    StageTileFlags m_flags;
    StageTap m_tapped;
    QWidget *m_parent;
    QHash<QString, StageTile *> m_tiles;
};

} // namespace kelvara::room
