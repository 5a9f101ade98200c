// The meeting state's tiles, participant lists and sub-rooms: the roster's, published once a
// turn of the loop, rebuilt from the rooms when a change touches more than one participant.
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/roster/participant_lists.h"
#include "features/meeting_session/domain/roster/participant_tracks.h"
#include "features/meeting_session/state/meeting_room_bloc.h"

namespace kelvara::room {

using models::RoomNewState;

void MeetingRoomBloc::commit(Update update)
{
    // The state goes out before the effects, so that whoever handles an effect finds the state it
    // belongs to.
    publish(std::move(update.state));
    for (auto &effect : update.effects)
        raise(std::move(effect));
    // The flag is cleared before the call, so a commit made in response does not announce the same
    // lists again.
    if (std::exchange(m_rosterListed, false))
        m_session.rosterSettled();
}

void MeetingRoomBloc::requestRefresh(unsigned refreshes)
{
    // A mask other than zero means a flush is already queued: requests 1, 2 and 1 within one turn
    // leave 3 and a single call. If the mask was settled to zero early, a second call may be
    // queued, and whichever finds zero returns.
    if (m_pendingRefreshes == 0)
        QMetaObject::invokeMethod(this, &MeetingRoomBloc::flushRefreshes, Qt::QueuedConnection);
    m_pendingRefreshes |= refreshes;
}

void MeetingRoomBloc::flushRefreshes()
{
    // A copy of what was asked for, since the refreshes below change the member: a rebuild turns 8
    // into 3, then the tiles take off 1 and the lists 2.
    const unsigned pending = m_pendingRefreshes;
    if (pending == 0 || isClosed())
        return;
    Update update = beginUpdate();
    if (pending & RefreshHasTracks)
        refreshHasTracks(update);
    if (pending & (RefreshTracks | RebuildRoster))
        refreshParticipantTracks(update);
    if (pending & (RefreshLists | RebuildRoster))
        refreshRemoteParticipantLists(update);
    // Drops RefreshHasTracks too, which no refresh clears. This has to precede the commit: a
    // request made while the state is published queues a new flush only if it finds zero.
    m_pendingRefreshes = 0;
    commit(std::move(update));
}

void MeetingRoomBloc::refreshFromRooms(Update &update)
{
    rebuildRoster(update);
    refreshParticipantTracks(update);
    refreshRemoteParticipantLists(update);
}

void MeetingRoomBloc::rebuildRoster(Update &update)
{
    // A pending rebuild is done here: what the caller does not publish goes with the next flush.
    if (m_pendingRefreshes & RebuildRoster)
        m_pendingRefreshes =
            (m_pendingRefreshes & ~unsigned(RebuildRoster)) | RefreshTracks | RefreshLists;
    if (roster().rebuild(update.state, metas()))
        update.effects.append(models::room_effect::NotifyModeratorCallToSessionRoom{});
}

void MeetingRoomBloc::settleRoster(Update &update)
{
    if (m_pendingRefreshes & RebuildRoster)
        rebuildRoster(update);
    else if (roster().settle(update.state, metas()))
        update.effects.append(models::room_effect::NotifyModeratorCallToSessionRoom{});
}

void MeetingRoomBloc::refreshParticipantTracks(Update &update)
{
    // Settling comes before the bit is cleared, because a pending rebuild sets RefreshTracks
    // again.
    settleRoster(update);
    m_pendingRefreshes &= ~unsigned(RefreshTracks);
    RoomNewState &s = update.state;
    if (!currentRoom(s))
        return;
    const auto &tracks = roster().tilesInRoomOrder();
    s.tiles.activeSpeakerTrack =
        s.view.onTheGoEnabled ? pickFirstPreferredTrack(tracks) : pickSpotlightTrack(tracks);
    s.tiles.participantTracks = roster().tiles();
}

void MeetingRoomBloc::refreshRemoteParticipantLists(Update &update)
{
    settleRoster(update);
    m_pendingRefreshes &= ~unsigned(RefreshLists);
    if (currentRoom(update.state)) {
        roster().writeLists(update.state);
        // Only noted here; commit tells the session once the state with these lists is published.
        m_rosterListed = true;
    }
}

void MeetingRoomBloc::refreshHasTracks(Update &update) const
{
    if (const auto *room = currentRoom(update.state))
        update.state.lists.hasTracks = roomHasTracks(*room);
}

void MeetingRoomBloc::onSearchParticipants(const models::meeting_room_event::SearchParticipants &e)
{
    Update update = beginUpdate();
    update.state.view.participantSearchText = e.text;
    // The search text is set first, as the rebuild is given this state. Tiles are not refreshed
    // here: if a rebuild was pending, bit 1 stays set and the queued flush does them.
    rebuildRoster(update);
    refreshRemoteParticipantLists(update);
    commit(std::move(update));
}

void MeetingRoomBloc::leaveSubRoomState(Update &update)
{
    RoomNewState &s = update.state;
    // Taken out before the refresh at the end, which works from the rooms in this state.
    s.rooms.subRoom = {};
    m_session.followSubRoom(nullptr);
    s.rooms.subRoomMeta.reset();
    // Without a main room or cached metadata, the previous value stays.
    if (const auto local = s.rooms.room ? s.rooms.room.get()->localParticipant() : nullptr)
        if (const auto &meta = metas().metaOf(*local))
            s.rooms.localParticipantMeta = *meta;
    refreshFromRooms(update);
}

} // namespace kelvara::room
