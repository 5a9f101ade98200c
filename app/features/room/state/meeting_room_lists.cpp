// The meeting state's tiles, participant lists and sub-rooms, rebuilt from the rooms.
#include "features/room/domain/meeting_state_accessors.h"
#include "features/room/domain/participant_lists.h"
#include "features/room/domain/participant_tracks.h"
#include "features/room/domain/session_rooms.h"
#include "features/room/state/meeting_room_bloc.h"

namespace kelvara::room {

using models::RoomNewState;

void MeetingRoomBloc::commit(Update update)
{
    publish(std::move(update.state));
    for (auto &effect : update.effects)
        raise(std::move(effect));
}

void MeetingRoomBloc::requestRefresh(unsigned refreshes)
{
    if (m_pendingRefreshes == 0)
        QMetaObject::invokeMethod(this, &MeetingRoomBloc::flushRefreshes, Qt::QueuedConnection);
    m_pendingRefreshes |= refreshes;
}

void MeetingRoomBloc::flushRefreshes()
{
    const unsigned pending = std::exchange(m_pendingRefreshes, 0);
    if (pending == 0 || isClosed())
        return;
    Update update = beginUpdate();
    if (pending & RefreshHasTracks)
        refreshHasTracks(update);
    if (pending & RefreshTracks)
        refreshParticipantTracks(update);
    if (pending & RefreshLists)
        refreshRemoteParticipantLists(update);
    commit(std::move(update));
}

void MeetingRoomBloc::refreshParticipantTracks(Update &update)
{
    m_pendingRefreshes &= ~unsigned(RefreshTracks);
    RoomNewState &s = update.state;
    const auto *room = currentRoom(s);
    if (!room)
        return;
    const auto tracks = shownParticipantTracks(collectParticipantTracks(*room, m_metas),
                                               mainRoomMetaOrDefault(s), localParticipantMetaOf(s));
    s.activeSpeakerTrack =
        s.onTheGoEnabled ? pickFirstPreferredTrack(tracks) : pickSpotlightTrack(tracks);
    s.participantTracks = sortParticipantTracks(tracks);
}

void MeetingRoomBloc::refreshRemoteParticipantLists(Update &update)
{
    m_pendingRefreshes &= ~unsigned(RefreshLists);
    RoomNewState &s = update.state;
    const auto *room = currentRoom(s);
    if (!room)
        return;
    auto remote = decodeParticipantsMeta(room->remoteParticipants(), m_metas);
    QList<models::ParticipantMeta> waiting;
    std::copy_if(remote.begin(), remote.end(), std::back_inserter(waiting),
                 [](const auto &meta) { return meta.waiting; });
    rebuildParticipantLists(s, m_metas);
    refreshSessionRooms(update);
    s.remoteParticipantList = std::move(remote);
    s.waitingParticipantList = std::move(waiting);
}

void MeetingRoomBloc::refreshSessionRooms(Update &update)
{
    if (rebuildSessionRooms(update.state))
        update.effects.append(models::room_effect::NotifyModeratorCallToSessionRoom{});
}

void MeetingRoomBloc::refreshHasTracks(Update &update) const
{
    if (const auto *room = currentRoom(update.state))
        update.state.hasTracks = roomHasTracks(*room);
}

void MeetingRoomBloc::onSearchParticipants(const models::meeting_room_event::SearchParticipants &e)
{
    Update update = beginUpdate();
    update.state.participantSearchText = e.text;
    rebuildParticipantLists(update.state, m_metas);
    applyParticipantSearch(update.state);
    commit(std::move(update));
}

void MeetingRoomBloc::leaveSubRoomState(Update &update)
{
    RoomNewState &s = update.state;
    s.stateSubRoom = {};
    s.stateSubRoomMeta.reset();
    if (const auto local = s.stateRoom ? s.stateRoom.get()->localParticipant() : nullptr)
        if (const auto &meta = m_metas.metaOf(*local))
            s.stateParticipantMeta = *meta;
    refreshParticipantTracks(update);
    refreshRemoteParticipantLists(update);
}

} // namespace kelvara::room
