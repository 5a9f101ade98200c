// Media-room events into the meeting state: tiles, full screen, speakers, subscriptions and
// the data messages the holder acts on.
#include "base/values/copy_with.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/domain/roster/participant_tracks.h"
#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/state/meeting_room_bloc.h"

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace media = platform::media;
using models::ParticipantTrack;
using models::RoomNewState;

namespace {

Q_LOGGING_CATEGORY(lcRoomEvents, "kelvara.room.events", QtInfoMsg)

bool isTrackEvent(const media::RoomEvent &event)
{
    return std::holds_alternative<media::TrackMuted>(event) ||
           std::holds_alternative<media::TrackUnmuted>(event) ||
           std::holds_alternative<media::TrackSubscribed>(event) ||
           std::holds_alternative<media::TrackUnsubscribed>(event) ||
           std::holds_alternative<media::TrackPublished>(event) ||
           std::holds_alternative<media::TrackUnpublished>(event) ||
           std::holds_alternative<media::LocalTrackPublished>(event) ||
           std::holds_alternative<media::LocalTrackUnpublished>(event);
}

std::optional<ParticipantTrack> shareTileOf(const QList<ParticipantTrack> &tracks,
                                            const QString &identity)
{
    const auto found = std::find_if(tracks.begin(), tracks.end(), [&](const ParticipantTrack &t) {
        return t.isScreenShare && t.participant->identity == identity;
    });
    return found == tracks.end() ? std::nullopt : std::optional(*found);
}

} // namespace

QCoro::Task<> MeetingRoomBloc::followRoomEvent(media::RoomEvent event,
                                               QPointer<media::MediaRoom> source,
                                               models::RoomEventHandle RoomNewState::*lastEvent)
{
    const QPointer<MeetingRoomBloc> self(this);
    auto dispatching = dispatchRoomEvent(event, source);
    const bool handled = co_await dispatching;
    if (!self || !handled)
        co_return;
    publish(copyWith(state(), lastEvent, std::make_shared<const media::RoomEvent>(event)));
}

QCoro::Task<bool> MeetingRoomBloc::dispatchRoomEvent(const media::RoomEvent &event,
                                                     QPointer<media::MediaRoom> source)
{
    if (isClosed() || !source)
        co_return false;
    const bool fromSubRoom = source.data() != state().stateRoom.get();
    if (fromSubRoom && source.data() != state().stateSubRoom.get())
        co_return false; // a sub-room left already
    const QPointer<MeetingRoomBloc> self(this);

    if (isTrackEvent(event))
        requestRefresh(RefreshHasTracks);
    if (const auto *e = std::get_if<media::TrackPublished>(&event))
        onVideoPublicationsChanged(*source, e->participant, *e->publication);
    else if (const auto *e = std::get_if<media::TrackUnpublished>(&event))
        onVideoPublicationsChanged(*source, e->participant, *e->publication);
    // What is received of a new publication is the meeting page's subscription policy.
    if (std::holds_alternative<media::TrackPublished>(event))
        co_return bool(self);
    // A share muted from outside ends: the screen stays ours to show or not.
    if (const auto *e = std::get_if<media::TrackMuted>(&event);
        e && e->participant->isLocal && e->publication->isScreenShareVideo()) {
        auto stopping = source->setScreenShareEnabled(false);
        const auto stopped = co_await stopping;
        if (!self)
            co_return false;
        if (!stopped)
            qCWarning(lcRoomEvents).noquote()
                << "Failed to stop the muted screen share" << toText(stopped.error());
        co_return true;
    }
    if (const auto *e = std::get_if<media::ParticipantMetadataChanged>(&event))
        co_return onParticipantMetadataUpdated(e->participant, *source, fromSubRoom);
    if (const auto *e = std::get_if<media::RoomMetadataChanged>(&event))
        co_return onRoomMetadataChanged(e->metadata, *source, fromSubRoom);
    if (const auto *e = std::get_if<media::DataReceived>(&event))
        co_return onDataReceived(e->message);
    if (const auto *e = std::get_if<media::ActiveSpeakersChanged>(&event))
        onActiveSpeakersChanged(*e);
    else if (const auto *e = std::get_if<media::RoomDisconnected>(&event))
        onRoomDisconnected(*e, fromSubRoom);
    else if (const auto *e = std::get_if<media::TrackSubscribed>(&event))
        onTrackAdded(*source, e->participant, *e->publication);
    else if (const auto *e = std::get_if<media::TrackUnsubscribed>(&event))
        onTrackRemoved(*source, e->participant, *e->publication);
    else if (const auto *e = std::get_if<media::LocalTrackUnpublished>(&event))
        onTrackRemoved(*source, e->participant, *e->publication);
    else if (const auto *e = std::get_if<media::LocalTrackPublished>(&event))
        onTrackAdded(*source, e->participant, *e->publication);
    else if (std::holds_alternative<media::RoomConnected>(event))
        requestRefresh(RebuildRoster); // a rejoin: every participant anew
    else if (const auto *e = std::get_if<media::ParticipantConnected>(&event)) {
        m_roster.mark(source.data(), e->participant, MeetingRoster::Change::whole, true);
        requestRefresh(RefreshTracks | RefreshLists);
    } else if (const auto *e = std::get_if<media::ParticipantDisconnected>(&event)) {
        m_roster.mark(source.data(), e->participant, MeetingRoster::Change::whole, false);
        requestRefresh(RefreshTracks | RefreshLists);
        const auto &fullScreen = state().fullScreenTrack;
        if (fullScreen && fullScreen->participant->sid == e->participant->sid)
            publish(copyWith(state(), &RoomNewState::fullScreenTrack, std::nullopt));
    }
    co_return true;
}

void MeetingRoomBloc::onActiveSpeakersChanged(const media::ActiveSpeakersChanged &e)
{
    if (e.speakers.isEmpty())
        return;
    Update update = beginUpdate();
    RoomNewState &s = update.state;
    if (m_pendingRefreshes & (RefreshTracks | RebuildRoster))
        refreshParticipantTracks(update);
    const auto &current = s.activeSpeakerTrack;
    if (!current || current->participant->sid != e.speakers.front()->sid)
        s.activeSpeakerTrack = s.onTheGoEnabled ? pickFirstPreferredTrack(s.participantTracks)
                                                : pickSpotlightTrack(s.participantTracks);
    m_roster.sortTiles();
    s.participantTracks = m_roster.tiles();
    commit(std::move(update));
}

void MeetingRoomBloc::onRoomDisconnected(const media::RoomDisconnected &e, bool fromSubRoom)
{
    // The end of the main room is the screen's to handle.
    if (!fromSubRoom)
        return;
    const auto *mainRoom = state().stateRoom.get();
    const bool mainConnected =
        mainRoom && mainRoom->connectionState() != media::ConnectionState::Disconnected;
    // Our own leaving is the return's; any other end of a sub-room takes us back whole.
    if (e.reason != media::DisconnectReason::ClientInitiated && mainConnected) {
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
    m_roster.mark(&room, participant, MeetingRoster::Change::tiles, true);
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
    refreshParticipantTracks(update);
    update.state.fullScreenTrack =
        shareTileOf(update.state.participantTracks, participant->identity);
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
    auto &fullScreen = update.state.fullScreenTrack;
    if (fullScreen && fullScreen->participant->sid == participant->sid &&
        fullScreen->isScreenShare == publication.isScreenShareVideo())
        fullScreen.reset();
    commit(std::move(update));
}

bool MeetingRoomBloc::onDataReceived(const media::DataMessage &message)
{
    const auto read = readRoomMessage(message);
    if (!read) {
        qCInfo(lcRoomEvents).noquote()
            << "Dropped a data message" << message.topic.value_or(u"(no topic)"_s) << "from"
            << (message.senderIdentity.isEmpty() ? u"the server"_s : message.senderIdentity)
            << toText(read.error());
        return false;
    }
    if (std::holds_alternative<room_message::RemovedFromSubRoom>(*read))
        add(models::meeting_room_event::MoveToCommonRoom{});
    else if (const auto *reaction = std::get_if<room_message::Reaction>(&*read))
        Q_EMIT reactionReceived(models::newRoomReactionEntity(reaction->payload));
    return true;
}

} // namespace kelvara::room
