// The session's signals into the meeting state: tiles, full screen, speakers, subscriptions
// and the data messages the holder acts on.
#include "base/state/detach.h"
#include "base/values/copy_with.h"
#include "base/values/overloaded.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/roster/participant_tracks.h"
#include "features/meeting_session/state/meeting_room_bloc.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace media = platform::media;
namespace signal = room_signal;
using models::MeetingView;
using models::ParticipantTrack;
using models::RoomNewState;

namespace {

Q_LOGGING_CATEGORY(lcRoomEvents, "kelvara.room.events", QtInfoMsg)

std::optional<ParticipantTrack> shareTileOf(const QList<ParticipantTrack> &tracks,
                                            const QString &identity)
{
    // Matched by identity among share tiles only, so the same participant's camera tile is passed
    // over. The result is a copy, or nullopt when the share has no tile in the list.
    const auto found = std::find_if(tracks.begin(), tracks.end(), [&](const ParticipantTrack &t) {
        return t.isScreenShare && t.participant->identity == identity;
    });
    return found == tracks.end() ? std::nullopt : std::optional(*found);
}

} // namespace

// Joins and leaves only mark the roster and ask for a queued refresh, so a burst of them gives one
// publish of the lists. Being removed from a sub-room is added as an event, which takes it through
// the same handler as any other return to the main room. Signal types without a case of their own
// are ignored.
void MeetingRoomBloc::onRoomSignal(const RoomSignal &roomSignal)
{
    if (isClosed())
        return;
    const bool fromSubRoom = isFromSubRoom(roomSignal);
    // Null when the session has no such room; the signal is then dropped, so the handlers below
    // can take the room by reference.
    media::MediaRoom *source = m_session.roomOf(fromSubRoom);
    if (!source)
        return;
    std::visit(
        overloaded{
            [&](const signal::TrackChanged &e) { onTrackChanged(*source, e); },
            [&](const signal::ParticipantUpdated &e) {
                onParticipantMetadataUpdated(e.participant, *source, fromSubRoom);
            },
            [&](const signal::RoomMetaChanged &e) {
                onRoomMetadataChanged(e.meta, *source, fromSubRoom);
            },
            [&](const signal::SpeakersChanged &e) { onActiveSpeakersChanged(e); },
            [&](const signal::Disconnected &e) { onRoomDisconnected(e.reason, fromSubRoom); },
            // A rejoin: every participant anew.
            [&](const signal::Connected &) { requestRefresh(RebuildRoster); },
            [&](const signal::ParticipantJoined &e) {
                roster().mark(source, e.participant, MeetingRoster::Change::whole, true);
                requestRefresh(RefreshTracks | RefreshLists);
            },
            [&](const signal::ParticipantLeft &e) {
                roster().mark(source, e.participant, MeetingRoster::Change::whole, false);
                requestRefresh(RefreshTracks | RefreshLists);
                // The queued flush does not touch the full screen, so it is emptied here;
                // otherwise it would go on showing a participant who has left.
                const auto &fullScreen = state().view.fullScreenTrack;
                if (fullScreen && fullScreen->participant->sid == e.participant->sid)
                    publish(copyWithIn(state(), &RoomNewState::view, &MeetingView::fullScreenTrack,
                                       std::nullopt));
            },
            [&](const signal::RemovedFromSubRoom &) {
                add(models::meeting_room_event::MoveToCommonRoom{});
            },
            [&](const signal::ReactionReceived &e) { Q_EMIT reactionReceived(e.reaction); },
            [](const auto &) {},
        },
        roomSignal);
}

void MeetingRoomBloc::onTrackChanged(media::MediaRoom &source, const signal::TrackChanged &e)
{
    using C = signal::TrackChange;
    // Asked for on every change, even unmuting, which needs nothing more. When a camera is
    // published, the pending mask becomes 4 | 1 = 5 and one flush serves both.
    requestRefresh(RefreshHasTracks);
    switch (e.change) {
    case C::published:
    case C::unpublished:
        // What is received of a new publication is the meeting page's subscription policy.
        onVideoPublicationsChanged(source, e.participant, *e.publication);
        break;
    case C::muted:
        // A share muted from outside ends: the screen stays ours to show or not.
        if (e.participant->isLocal && e.publication->isScreenShareVideo())
            detach(stopMutedShare(QPointer(&source)), u"MeetingRoomBloc: a muted share"_s);
        break;
    case C::subscribed:
    case C::localPublished:
        onTrackAdded(source, e.participant, *e.publication);
        break;
    case C::unsubscribed:
    case C::localUnpublished:
        onTrackRemoved(source, e.participant, *e.publication);
        break;
    case C::unmuted:
        break;
    }
}

// Runs detached, and the QPointer does not keep the room alive: it turns null if the room is
// destroyed, and then there is no share left to stop. The room is not touched after the await,
// when it may be gone as well.
QCoro::Task<> MeetingRoomBloc::stopMutedShare(QPointer<media::MediaRoom> source)
{
    if (!source)
        co_return;
    auto stopping = source->setScreenShareEnabled(false);
    const auto stopped = co_await stopping;
    if (!stopped)
        qCWarning(lcRoomEvents).noquote()
            << "Failed to stop the muted screen share" << toText(stopped.error());
}

void MeetingRoomBloc::onActiveSpeakersChanged(const signal::SpeakersChanged &e)
{
    // When nobody speaks, the last large tile and the order of the tiles stay as they are.
    if (e.speakers.isEmpty())
        return;
    Update update = beginUpdate();
    RoomNewState &s = update.state;
    // Tile changes still waiting for the flush are applied first, so that neither the pick nor the
    // published list is outdated. A pending rebuild counts too, since it replaces the tiles.
    if (m_pendingRefreshes & (RefreshTracks | RebuildRoster))
        refreshParticipantTracks(update);
    const auto &current = s.tiles.activeSpeakerTrack;
    // A new pick is made only when the large tile is empty or belongs to someone other than the
    // first speaker: with A large, speakers [A, B] leave it and [B, A] cause a pick. The tiles are
    // sorted either way.
    if (!current || current->participant->sid != e.speakers.front()->sid)
        s.tiles.activeSpeakerTrack = s.view.onTheGoEnabled
                                         ? pickFirstPreferredTrack(s.tiles.participantTracks)
                                         : pickSpotlightTrack(s.tiles.participantTracks);
    // The order lives in the roster, so the state takes its tiles only after the sort; copied
    // before it, they would be published in the previous order.
    roster().sortTiles();
    s.tiles.participantTracks = roster().tiles();
    commit(std::move(update));
}

void MeetingRoomBloc::onRoomDisconnected(media::DisconnectReason reason, bool fromSubRoom)
{
    // The end of the main room is the screen's to handle.
    if (!fromSubRoom)
        return;
    // With no main room, or one already disconnected, there is nothing to go back to, and the
    // sub-room is only cleared from the state below.
    const auto *mainRoom = state().rooms.room.get();
    const bool mainConnected =
        mainRoom && mainRoom->connectionState() != media::ConnectionState::Disconnected;
    // Our own leaving is the return's; any other end of a sub-room takes us back whole.
    if (reason != media::DisconnectReason::ClientInitiated && mainConnected) {
        add(models::meeting_room_event::MoveToCommonRoom{});
        return;
    }
    Update update = beginUpdate();
    leaveSubRoomState(update);
    commit(std::move(update));
}

void MeetingRoomBloc::onVideoPublicationsChanged(const media::MediaRoom &room,
                                                 const media::ParticipantPtr &participant,
                                                 const media::TrackPublication &publication)
{
    if (publication.kind != media::TrackKind::Video)
        return;
    // The last argument is true even when a video was removed, because the participant is still in
    // the room; only ParticipantLeft passes false.
    roster().mark(&room, participant, MeetingRoster::Change::tiles, true);
    requestRefresh(RefreshTracks);
}

void MeetingRoomBloc::onTrackAdded(const media::MediaRoom &room,
                                   const media::ParticipantPtr &participant,
                                   const media::TrackPublication &publication)
{
    onVideoPublicationsChanged(room, participant, publication);
    if (!publication.isScreenShareVideo())
        return;
    // A share, ours or a peer's, takes the full screen as soon as its video is there.
    Update update = beginUpdate();
    // The mark just made has to be settled in this update, or the search below could miss the new
    // share's tile. This also clears RefreshTracks, so the flush already queued need not do the
    // tiles again.
    refreshParticipantTracks(update);
    // Assigned even when no tile is found, which empties the full screen.
    update.state.view.fullScreenTrack =
        shareTileOf(update.state.tiles.participantTracks, participant->identity);
    commit(std::move(update));
}

void MeetingRoomBloc::onTrackRemoved(const media::MediaRoom &room,
                                     const media::ParticipantPtr &participant,
                                     const media::TrackPublication &publication)
{
    if (publication.kind == media::TrackKind::Audio)
        return;
    onVideoPublicationsChanged(room, participant, publication);
    Update update = beginUpdate();
    // Both the participant and the kind of video must match. If a peer whose share fills the
    // screen turns the camera off, isScreenShare is true and isScreenShareVideo() false, so the
    // share stays. The tiles themselves wait for the flush requested above.
    auto &fullScreen = update.state.view.fullScreenTrack;
    if (fullScreen && fullScreen->participant->sid == participant->sid &&
        fullScreen->isScreenShare == publication.isScreenShareVideo())
        fullScreen.reset();
    commit(std::move(update));
}

} // namespace kelvara::room
