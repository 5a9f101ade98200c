/*
 * Builds the video tiles of a stage and, for one layout, matches a new list of tracks against the
 * tiles it already holds. Each pass moves reused tiles out of the old table, makes the ones it
 * lacks and deletes what was left behind.
 */
#include "features/room/ui/stage_tiles.h"

#include "features/room/ui/meeting_tile.h"

#include <QPointer>

#include <memory>

namespace kelvara::room {

// The flags wait for the tile that draws them.
StageTile *makeStageTile(StageTileFlags /*flags*/, StageTap tapped, QWidget *parent, bool named)
{
    // The callback is built before the tile exists, so it shares a slot that is filled after
    // construction. A tap then reports the track the tile shows at that moment.
    auto self = std::make_shared<QPointer<MeetingTile>>();
    auto *tile = new MeetingTile(
        named ? MeetingTile::Naming::named : MeetingTile::Naming::unnamed,
        [self, tapped = std::move(tapped)] {
            if (*self && tapped)
                tapped((*self)->track());
        },
        parent);
    *self = tile;
    return tile;
}

void showStageTrack(StageTile &tile, const models::ParticipantTrack &track)
{
    tile.showTrack(track);
}

StageTileSet::StageTileSet(StageTileFlags flags, StageTap tapped, QWidget *parent)
    : m_flags(flags)
    , m_tapped(std::move(tapped))
    , m_parent(parent)
{
}

StageTileSet::~StageTileSet()
{
    qDeleteAll(m_tiles);
}

QList<StageTile *> StageTileSet::show(const QList<models::ParticipantTrack> &tracks)
{
    QHash<QString, StageTile *> kept;
    QList<StageTile *> shown;
    shown.reserve(tracks.size());
    for (const models::ParticipantTrack &track : tracks) {
        const QString key = tileNameOf(track);
        if (kept.contains(key))
            continue; // the same track twice shows once
        // Taking empties the old table: with tiles A and B and tracks B and C, B is reused, C is
        // made and A remains for deletion.
        StageTile *tile = m_tiles.take(key);
        if (!tile)
            tile = makeStageTile(m_flags, m_tapped, m_parent);
        showStageTrack(*tile, track);
        kept.insert(key, tile);
        shown.append(tile);
    }
    qDeleteAll(m_tiles);
    m_tiles = std::move(kept);
    return shown;
}

} // namespace kelvara::room
