#pragma once

#include "features/meeting_session/domain/roster/participant_meta_cache.h"
#include "features/meeting_session/domain/roster/participant_tracks.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "platform/media/media_room.h"

#include <QHash>
#include <QList>

#include <vector>

namespace kelvara::room {

// The participant lists and tiles of the meeting state, kept between the states the holder
// publishes. A rebuild takes them whole from the state's rooms; a join, a leave or a change of
// one participant then moves only that participant's entries, each to where a rebuild puts it:
// remote participants in the order they joined (a room appends them), ours last in the lists
// and first among the tiles in the rooms' order.
class MeetingRoster {
public:
    // Everything from the rooms. True when a sub-room has just called a moderator, as
    // rebuildSessionRooms tells.
    [[nodiscard]] bool rebuild(const models::RoomNewState &state, ParticipantMetaCache &metas);

    // What changed of a participant: its video publications only, or more (joined, left when
    // no longer present, or a new metadata text).
    enum class Change { tiles, whole };
    // `participant` of `room` changed; its entries move at the next settle, once however often
    // it changed meanwhile.
    void mark(const platform::media::MediaRoom *room,
              const platform::media::ParticipantPtr &participant, Change change, bool present);
    // Moves the entries of those marked, or rebuilds when they are many (a burst of joins):
    // then true as rebuild tells.
    [[nodiscard]] bool settle(const models::RoomNewState &state, ParticipantMetaCache &metas);
    // Who spoke last changed: the tiles take their order again.
    void sortTiles();

    // The panel's lists, the sub-rooms' members and the current room's remote metadata.
    void writeLists(models::RoomNewState &state) const;
    // Everyone listed, as the panel's lists were last written.
    [[nodiscard]] const QList<models::ParticipantWithMeta> &allParticipants() const
    {
        return m_all;
    }
    // The tiles in their order.
    [[nodiscard]] const QList<models::ParticipantTrack> &tiles() const { return m_tiles; }
    // The same tiles in the rooms' order, ours first: the large tile is picked from these.
    [[nodiscard]] const QList<models::ParticipantTrack> &tilesInRoomOrder() const
    {
        return m_roomOrder;
    }

private:
    using ParticipantList = QList<models::ParticipantWithMeta>;
    struct Mark {
        platform::media::ParticipantPtr participant; // kept until placed
        const platform::media::MediaRoom *room = nullptr;
        Change change = Change::tiles;
        bool present = true;
    };

    // `participant` of `room`, one of the state's rooms, joined or changed its metadata, or
    // left when `present` is false.
    void place(const models::RoomNewState &state, const platform::media::MediaRoom *room,
               const platform::media::ParticipantPtr &participant, bool present,
               ParticipantMetaCache &metas);
    // The tiles of `participant` anew, if `room` is the current one.
    void placeTiles(const models::RoomNewState &state, const platform::media::MediaRoom *room,
                    const platform::media::ParticipantPtr &participant,
                    ParticipantMetaCache &metas);

    [[nodiscard]] qint64 rankOf(const platform::media::Participant &participant) const;
    void rankRoom(const platform::media::MediaRoom *room);
    void insertByRank(ParticipantList &list, const models::ParticipantWithMeta &entry) const;
    void placeInPanel(const models::RoomNewState &state,
                      const platform::media::ParticipantPtr &participant, bool present,
                      ParticipantMetaCache &metas);
    void placeInSubRoomList(const models::RoomNewState &state,
                            const platform::media::ParticipantPtr &participant, bool present,
                            ParticipantMetaCache &metas);
    void placeRemoteMeta(const platform::media::ParticipantPtr &participant, bool present,
                         ParticipantMetaCache &metas);
    void removeTiles(const platform::media::Participant &participant);
    void insertTiles(const models::RoomNewState &state,
                     const platform::media::ParticipantPtr &participant,
                     ParticipantMetaCache &metas);

    QHash<const platform::media::Participant *, Mark> m_marks;
    // Remote participants of the rooms by the order they joined in.
    QHash<const platform::media::Participant *, qint64> m_ranks;
    qint64 m_nextRank = 0;

    ParticipantList m_all, m_waiting, m_handRaised, m_moderators, m_active, m_guests, m_subRoom;
    QList<models::SessionRoomEntity> m_sessionRooms;
    ParticipantList m_outside;
    // The current room's remote metadata, all and waiting, with the rank of each.
    QList<models::ParticipantMeta> m_remote, m_waitingRemote;
    std::vector<qint64> m_remoteRanks, m_waitingRanks;
    // The tiles in their order with their keys, and in the rooms' order with their ranks.
    QList<models::ParticipantTrack> m_tiles;
    std::vector<TileOrderKey> m_tileKeys;
    QList<models::ParticipantTrack> m_roomOrder;
    std::vector<qint64> m_roomOrderRanks;
};

} // namespace kelvara::room
