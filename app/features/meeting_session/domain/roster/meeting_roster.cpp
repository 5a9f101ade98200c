/*
 * Keeps the participant lists and tiles of a meeting current, either building them whole from the
 * rooms or moving the entries of single participants. mark collects changes per participant;
 * settle applies them through place or placeTiles, or turns to rebuild when they are many, and
 * writeLists copies the lists into a state. Positions follow ranks given in join order or tile
 * keys, both found by binary search, so a list and its vector of ranks or keys must change
 * together. Moving touches only marked participants: a new search text or another current room
 * reaches the other entries through rebuild.
 */
#include "features/meeting_session/domain/roster/meeting_roster.h"

#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/roster/participant_lists.h"
#include "features/meeting_session/domain/session_rooms.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kelvara::room {

using models::ParticipantMeta;
using models::ParticipantTrack;
using models::ParticipantWithMeta;
using models::RoomNewState;
using platform::media::Participant;
using platform::media::ParticipantPtr;

namespace {

// Ranks count up from 0, so the largest value keeps our entry behind the remote ones. A remote
// participant without a rank gets kOwnRank - 1 from rankOf, just before ours.
constexpr qint64 kOwnRank = std::numeric_limits<qint64>::max();
// Beyond this many participants changed at once and half of those known, a rebuild is cheaper
// than moving each.
constexpr qsizetype kFewChanges = 16;

// Ours first among the tiles.
qint64 tileRank(const Participant &participant, qint64 rank)
{
    // Our tiles need a rank below all others here, although kOwnRank puts us last in the lists.
    return participant.isLocal ? std::numeric_limits<qint64>::min() : rank;
}

// Compares addresses, not identities, so an entry matches only the very same participant object.
// The predicate refers to `participant` and must not outlive it.
template <class Entry> auto isOf(const Participant &participant)
{
    return [&participant](const Entry &entry) {
        return entry.participant.get().get() == &participant;
    };
}

// Takes the entry of `rank` out of a list and its ranks, if it is there.
void eraseRank(QList<ParticipantMeta> &list, std::vector<qint64> &ranks, qint64 rank)
{
    // The ranks must ascend and run parallel to the list. With ranks 2, 5, 9, rank 5 is found at
    // index 1, while rank 6 stops at 9 and nothing is removed.
    const auto at = std::lower_bound(ranks.begin(), ranks.end(), rank);
    if (at == ranks.end() || *at != rank)
        return;
    // The list goes first: erasing from the vector invalidates `at`, which gives the index.
    list.removeAt(at - ranks.begin());
    ranks.erase(at);
}

// With ranks 2, 5, 9, rank 6 goes to index 2 of both. The list is served first here too, as
// inserting into `ranks` can invalidate `at`.
void insertRank(QList<ParticipantMeta> &list, std::vector<qint64> &ranks, qint64 rank,
                const ParticipantMeta &meta)
{
    const auto at = std::upper_bound(ranks.begin(), ranks.end(), rank);
    list.insert(at - ranks.begin(), meta);
    ranks.insert(at, rank);
}

} // namespace

bool MeetingRoster::rebuild(const RoomNewState &state, ParticipantMetaCache &metas)
{
    // All is read anew from the rooms, so pending marks are dropped. The ranks must be in place
    // before remote metadata and tiles are placed by them below.
    m_marks.clear();
    m_ranks.clear();
    rankRoom(state.rooms.room.get());
    rankRoom(state.rooms.subRoom.get());

    // The helpers write into the state they are given, so they work on a copy and the finished
    // lists are moved out of it.
    RoomNewState built = state;
    rebuildParticipantLists(built, metas);
    const bool called = rebuildSessionRooms(built);
    m_all = std::move(built.lists.allParticipantsListTile);
    m_waiting = std::move(built.lists.waitingParticipantsListTile);
    m_handRaised = std::move(built.lists.handRaisedParticipantsListTile);
    m_moderators = std::move(built.lists.moderatorsParticipantsListTile);
    m_active = std::move(built.lists.activeParticipantsListTile);
    m_guests = std::move(built.lists.guestParticipantsList);
    m_subRoom = std::move(built.lists.subRoomParticipantsListTile);
    m_sessionRooms = std::move(built.lists.sessionRooms);
    m_outside = std::move(built.lists.participantsWithoutSubRooms);

    // Cleared before the room is checked, so that without a current room no tiles or remote
    // metadata of an earlier one remain.
    m_remote.clear();
    m_waitingRemote.clear();
    m_remoteRanks.clear();
    m_waitingRanks.clear();
    m_tiles.clear();
    m_tileKeys.clear();
    m_roomOrder.clear();
    m_roomOrderRanks.clear();
    const auto *room = currentRoom(state);
    if (!room)
        return called;
    for (const auto &participant : room->remoteParticipants())
        placeRemoteMeta(participant, true, metas);
    m_roomOrder =
        shownParticipantTracks(collectParticipantTracks(*room, metas), mainRoomMetaOrDefault(state),
                               localParticipantMetaOf(state));
    // One rank per tile, repeated when a participant has several, keeps this vector in step with
    // m_roomOrder for the search in insertTiles.
    for (const auto &tile : std::as_const(m_roomOrder))
        m_roomOrderRanks.push_back(
            tileRank(*tile.participant.get(), rankOf(*tile.participant.get())));
    m_tiles = m_roomOrder;
    sortTiles();
    return called;
}

void MeetingRoster::mark(const platform::media::MediaRoom *room, const ParticipantPtr &participant,
                         Change change, bool present)
{
    // Ranked now: marks are placed in no order.
    if (present && !participant->isLocal && !m_ranks.contains(participant.get()))
        m_ranks.insert(participant.get(), m_nextRank++);
    // One mark per participant: a join and a leave before the next settle end as a single `whole`
    // change with `present` false.
    Mark &marked = m_marks[participant.get()];
    marked.participant = participant;
    marked.room = room;
    // `whole` is the larger value, so a later `tiles` change cannot weaken it; room and presence
    // come from the latest call.
    marked.change = std::max(marked.change, change);
    marked.present = present;
}

bool MeetingRoster::settle(const RoomNewState &state, ParticipantMetaCache &metas)
{
    // With 17 marks, 30 ranked participants give 34 > 30 and a rebuild, while 40 give 34 < 40 and
    // single moves. 16 marks are moved singly whatever the size of the room.
    if (m_marks.size() > kFewChanges && m_marks.size() * 2 > m_ranks.size())
        return rebuild(state, metas);
    const auto marks = std::exchange(m_marks, {});
    for (const Mark &marked : marks) {
        if (marked.change == Change::whole)
            place(state, marked.room, marked.participant, marked.present, metas);
        else
            placeTiles(state, marked.room, marked.participant, metas);
    }
    return false;
}

// While the user is in a sub-room, a change in the main room moves entries of the panel only;
// remote metadata and tiles follow the sub-room, which is then the current room.
void MeetingRoster::place(const RoomNewState &state, const platform::media::MediaRoom *room,
                          const ParticipantPtr &participant, bool present,
                          ParticipantMetaCache &metas)
{
    if (room == state.rooms.room.get())
        placeInPanel(state, participant, present, metas);
    if (room == state.rooms.subRoom.get())
        placeInSubRoomList(state, participant, present, metas);
    if (room == currentRoom(state)) {
        placeRemoteMeta(participant, present, metas);
        // Old tiles go even when the participant stays, or insertTiles would add them a second
        // time.
        removeTiles(*participant);
        if (present)
            insertTiles(state, participant, metas);
    }
    // The rank goes last because placeRemoteMeta finds the old entry by it. Removed earlier,
    // rankOf would give kOwnRank - 1 and the metadata would stay listed.
    if (!present)
        m_ranks.remove(participant.get());
}

void MeetingRoster::placeTiles(const RoomNewState &state, const platform::media::MediaRoom *room,
                               const ParticipantPtr &participant, ParticipantMetaCache &metas)
{
    if (room != currentRoom(state))
        return;
    removeTiles(*participant);
    insertTiles(state, participant, metas);
}

// Keys are stored as of this sort, and insertTiles searches them, so they are taken again for the
// whole list whenever the order changes. m_roomOrder is not affected.
void MeetingRoster::sortTiles()
{
    m_tiles = sortParticipantTracks(std::move(m_tiles));
    m_tileKeys.clear();
    m_tileKeys.reserve(std::size_t(m_tiles.size()));
    for (const auto &tile : std::as_const(m_tiles))
        m_tileKeys.push_back(tileOrderKey(tile));
}

// QList copies share their data until one side changes, so later moves in the roster leave a
// written state as it was.
void MeetingRoster::writeLists(RoomNewState &state) const
{
    state.lists.allParticipantsListTile = m_all;
    state.lists.waitingParticipantsListTile = m_waiting;
    state.lists.handRaisedParticipantsListTile = m_handRaised;
    state.lists.moderatorsParticipantsListTile = m_moderators;
    state.lists.activeParticipantsListTile = m_active;
    state.lists.guestParticipantsList = m_guests;
    state.lists.subRoomParticipantsListTile = m_subRoom;
    state.lists.sessionRooms = m_sessionRooms;
    state.lists.participantsWithoutSubRooms = m_outside;
    state.lists.remoteParticipantList = m_remote;
    state.lists.waitingParticipantList = m_waitingRemote;
}

qint64 MeetingRoster::rankOf(const Participant &participant) const
{
    return participant.isLocal ? kOwnRank : m_ranks.value(&participant, kOwnRank - 1);
}

// Numbering continues over rooms and rebuilds, as only the order counts: on the first rebuild a
// main room with three remote participants takes 0 to 2 and the sub-room starts at 3.
void MeetingRoster::rankRoom(const platform::media::MediaRoom *room)
{
    if (!room)
        return;
    for (const auto &participant : room->remoteParticipants())
        m_ranks.insert(participant.get(), m_nextRank++);
}

// The list must already be in rank order. Among entries of rank 0, 3 and our own, rank 4 goes to
// index 2, before ours.
void MeetingRoster::insertByRank(ParticipantList &list, const ParticipantWithMeta &entry) const
{
    const qint64 rank = rankOf(*entry.participant.get());
    const auto at = std::upper_bound(list.cbegin(), list.cend(), rank,
                                     [this](qint64 r, const ParticipantWithMeta &e) {
                                         return r < rankOf(*e.participant.get());
                                     });
    list.insert(at - list.cbegin(), entry);
}

void MeetingRoster::placeInPanel(const RoomNewState &state, const ParticipantPtr &participant,
                                 bool present, ParticipantMetaCache &metas)
{
    const auto same = isOf<ParticipantWithMeta>(*participant);
    // New metadata may belong in another list and the old place is not recorded, so the entry is
    // taken out of each one before it is placed again.
    for (ParticipantList *list :
         {&m_all, &m_waiting, &m_handRaised, &m_moderators, &m_active, &m_guests, &m_outside})
        list->removeIf(same);
    // Looking through as_const avoids detaching data shared with a written state; only a room that
    // holds the participant is changed.
    for (qsizetype i = 0; i < m_sessionRooms.size(); ++i)
        if (std::ranges::any_of(std::as_const(m_sessionRooms)[i].participants, same))
            m_sessionRooms[i].participants.removeIf(same);
    // Someone who left, or whose metadata does not read, stays out of the panel's lists.
    const auto read = present ? readParticipantWithMeta(participant, metas) : std::nullopt;
    if (!read)
        return;

    insertByRank(m_all, *read);
    const auto local = currentLocalParticipant(state);
    const PanelPlace place =
        panelPlaceOf(*read, local ? local->identity : QString(), state.view.participantSearchText,
                     mainRoomMetaOrDefault(state).isSubRoomsStarted);
    if (place.guest)
        insertByRank(m_guests, *read);
    switch (place.list) {
    case PanelList::waiting:
        insertByRank(m_waiting, *read);
        break;
    case PanelList::handRaised:
        insertByRank(m_handRaised, *read);
        break;
    case PanelList::moderators:
        insertByRank(m_moderators, *read);
        break;
    case PanelList::active:
        insertByRank(m_active, *read);
        break;
    case PanelList::none:
        break;
    }
    // Session rooms and m_outside take the participant whatever the search text or `place.list`
    // says; m_outside gets only those found in no session room.
    bool inside = false;
    for (qsizetype i = 0; i < m_sessionRooms.size(); ++i)
        if (isInsideSessionRoom(std::as_const(m_sessionRooms)[i], read->participantMeta)) {
            insertByRank(m_sessionRooms[i].participants, *read);
            inside = true;
        }
    if (!inside)
        insertByRank(m_outside, *read);
}

void MeetingRoster::placeInSubRoomList(const RoomNewState &state, const ParticipantPtr &participant,
                                       bool present, ParticipantMetaCache &metas)
{
    m_subRoom.removeIf(isOf<ParticipantWithMeta>(*participant));
    const auto read = present ? readParticipantWithMeta(participant, metas) : std::nullopt;
    if (read && matchesSearch(state.view.participantSearchText, read->participantMeta.displayName))
        insertByRank(m_subRoom, *read);
}

// Both lists are cleared of the rank first, since `waiting` may have changed: someone admitted
// leaves m_waitingRemote and returns to the same position in m_remote. Unlike in the panel,
// unreadable metadata still gives an entry, with an empty record.
void MeetingRoster::placeRemoteMeta(const ParticipantPtr &participant, bool present,
                                    ParticipantMetaCache &metas)
{
    if (participant->isLocal)
        return;
    const qint64 rank = rankOf(*participant);
    eraseRank(m_remote, m_remoteRanks, rank);
    eraseRank(m_waitingRemote, m_waitingRanks, rank);
    if (!present)
        return;
    const ParticipantMeta meta = metas.metaOf(*participant).value_or(ParticipantMeta{});
    insertRank(m_remote, m_remoteRanks, rank, meta);
    if (meta.waiting)
        insertRank(m_waitingRemote, m_waitingRanks, rank, meta);
}

void MeetingRoster::removeTiles(const Participant &participant)
{
    const auto same = isOf<ParticipantTrack>(participant);
    // Going backwards keeps the indices still to be visited valid after a removal.
    for (qsizetype i = m_tiles.size() - 1; i >= 0; --i)
        if (same(std::as_const(m_tiles)[i])) {
            m_tiles.removeAt(i);
            m_tileKeys.erase(m_tileKeys.begin() + i);
        }
    for (qsizetype i = m_roomOrder.size() - 1; i >= 0; --i)
        if (same(std::as_const(m_roomOrder)[i])) {
            m_roomOrder.removeAt(i);
            m_roomOrderRanks.erase(m_roomOrderRanks.begin() + i);
        }
}

void MeetingRoster::insertTiles(const RoomNewState &state, const ParticipantPtr &participant,
                                ParticipantMetaCache &metas)
{
    const auto tiles =
        shownParticipantTracks(buildParticipantTracks(participant, metas),
                               mainRoomMetaOrDefault(state), localParticipantMetaOf(state));
    const qint64 rank = tileRank(*participant, rankOf(*participant));
    // An index, because the insertions below invalidate iterators. With ranks 3 and 7, two tiles
    // of rank 5 go to indices 1 and 2, in the order they were built.
    auto at = std::upper_bound(m_roomOrderRanks.begin(), m_roomOrderRanks.end(), rank) -
              m_roomOrderRanks.begin();
    for (const auto &tile : tiles) {
        m_roomOrder.insert(at, tile);
        m_roomOrderRanks.insert(m_roomOrderRanks.begin() + at, rank);
        ++at;
        // Equal keys keep the publications' order: each goes after those before it.
        const TileOrderKey key = tileOrderKey(tile);
        const auto place = std::upper_bound(m_tileKeys.begin(), m_tileKeys.end(), key);
        // The tile goes in before its key, as inserting the key can invalidate `place`.
        m_tiles.insert(place - m_tileKeys.begin(), tile);
        m_tileKeys.insert(place, key);
    }
}

} // namespace kelvara::room
