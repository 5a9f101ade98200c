/*
 * Keeps a layout's tiles alive across updates by matching each track, under its key from
 * tileNameOf(), to the tile that showed it last. show() takes matched tiles out of the old map,
 * makes those that are lacking and deletes the rest. The set owns the tiles it returns, and the
 * next show() may delete them.
 */
#include "features/meeting_screen/ui/stage/stage_tiles.h"

#include "features/meeting_screen/domain/tile_rules.h"

namespace kelvara::room {

StageTile *makeStageTile(StageTileFlags flags, const StageTileHooks &hooks, QWidget *parent)
{
    auto *tile = new ParticipantTile(flags, hooks.tapped, hooks.moderation, parent);
    tile->setMenuServices({hooks.meeting, hooks.moderation});
    return tile;
}

void showStageTrack(StageTile &tile, const models::ParticipantTrack &track,
                    const StageTileHooks &hooks)
{
    // Stands in for the state when the hooks carry no meeting; built once, on first use.
    static const models::RoomNewState noMeeting;
    tile.showTrack(track, hooks.meeting ? hooks.meeting->state() : noMeeting);
}

StageTileSet::StageTileSet(StageTileFlags flags, StageTileHooks hooks, QWidget *parent)
    : m_flags(flags)
    , m_hooks(std::move(hooks))
    , m_parent(parent)
{
}

StageTileSet::~StageTileSet()
{
    // The set has to go before m_parent deletes its children. As a member of that widget it does:
    // members are destroyed before the QWidget base.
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
        // take() removes the entry, so after the loop m_tiles holds just the tiles whose tracks
        // are gone. With A and B shown and B and C asked for, B is reused, C is made and A is
        // deleted.
        StageTile *tile = m_tiles.take(key);
        if (!tile)
            tile = makeStageTile(m_flags, m_hooks, m_parent);
        showStageTrack(*tile, track, m_hooks);
        kept.insert(key, tile);
        shown.append(tile);
    }
    qDeleteAll(m_tiles);
    m_tiles = std::move(kept);
    return shown;
}

} // namespace kelvara::room
