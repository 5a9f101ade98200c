// The room's local tracks and data: publishing, the sending branch of each track, its mutes
// and device switches, and data messages over the publisher's channels.
#include "platform/media/livekit/livekit_media_room.h"

#include "base/state/detach.h"
#include "platform/media/livekit/livekit_mapping.h"
#include "platform/media/livekit/livekit_room_pending.h"
#include "platform/media/livekit/signal_channel.h"
#include "platform/media/livekit/webrtc_peer.h"
#include "platform/media/next_emission.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

namespace lk = livekit_mapping;

namespace {

// A switch after the room went: the track sends nowhere, its options are enough.
QCoro::Task<MediaResult> nothingToReplace()
{
    co_return mediaOk();
}

} // namespace

// Runs after a full rejoin and publishes the tracks one after another, each getting a new sid and
// a new sending branch on the new publisher.
QCoro::Task<> LiveKitMediaRoom::republishLocalTracks()
{
    QPointer<LiveKitMediaRoom> self(this);
    const auto local = localParticipant();
    if (!local)
        co_return;
    // The new session knows none of them: announce each again.
    const auto publications = local->publications;
    // The loop walks a copy, because removing and publishing both change the participant's own
    // list.
    for (const auto &publication : publications) {
        const auto track = std::dynamic_pointer_cast<LocalTrack>(publication->track);
        removeLocalPublication(publication->sid);
        if (!track)
            continue;
        // publishTrack refuses a track that still has a sid.
        track->assignSid({});
        PublishOptions options;
        options.name = publication->name;
        options.source = publication->source;
        // The result is not looked at, so a track that fails does not keep the later ones from
        // being published.
        co_await publishTrack(track, options);
        if (!self)
            co_return;
    }
}

// Announces the track, waits for the server to name it, then adds its source to the publisher and
// asks for a new offer. The publication is added last, so one that fails on the way never appears
// among the local publications.
QCoro::Task<MediaResultOf<Shared<TrackPublication>>>
LiveKitMediaRoom::publishTrack(std::shared_ptr<LocalTrack> track, PublishOptions options)
{
    if (connectionState() != ConnectionState::Connected)
        co_return mediaFailure(MediaError::Code::NotConnected, u"The room is not connected"_s);
    // A sid marks a track as published already; unpublishTrack clears it.
    if (!track || track->isStopped() || !track->sid().isEmpty())
        co_return mediaFailure(MediaError::Code::InvalidArgument,
                               u"The track cannot be published"_s);
    QPointer<LiveKitMediaRoom> self(this);
    const TrackSource source =
        options.source == TrackSource::Unknown ? track->source() : options.source;
    // The counter goes up before use, so the first id is TC_1. Publishes that overlap get
    // different ids and can tell their answers apart.
    const QString cid = u"TC_"_s + QString::number(++m_pending->nextCid);
    livekit::SignalRequest request;
    auto *add = request.mutable_add_track();
    add->set_cid(cid.toStdString());
    add->set_name((options.name.isEmpty() ? trackSourceName(source) : options.name).toStdString());
    add->set_type(track->kind() == TrackKind::Audio ? livekit::AUDIO : livekit::VIDEO);
    add->set_source(lk::sourceTo(source));
    add->set_muted(track->isMuted());
    if (const auto *camera = std::get_if<CameraCaptureOptions>(&track->captureOptions())) {
        add->set_width(static_cast<quint32>(camera->resolution.width()));
        add->set_height(static_cast<quint32>(camera->resolution.height()));
    }
    m_signal->send(request);
    const auto timeout = std::chrono::milliseconds(connectOptions().connectTimeoutMs);
    // The signal is emitted for any track, so being woken proves nothing until this cid is among
    // the answers. The room is tested before m_pending, which goes with it.
    while (self && !m_pending->answeredTracks.contains(cid)) {
        if (!co_await nextEmission(this, &LiveKitMediaRoom::trackPublishedAnswered, timeout))
            break;
    }
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The room is gone"_s);
    // Looked up again after the loop, so the stored answer decides and not the way the wait ended.
    const auto answer = m_pending->answeredTracks.find(cid);
    if (answer == m_pending->answeredTracks.end())
        co_return mediaFailure(MediaError::Code::Timeout,
                               u"The media server did not accept the track"_s);
    // Copied out before the entry is erased, since the iterator is invalid afterwards.
    const TrackInfo info = answer->second;
    m_pending->answeredTracks.erase(answer);
    // The sid has to be on the track before followMute and the source callbacks are set up: they
    // find the sending branch by it.
    track->assignSid(info.sid);
    // Tracks with a capture source send media; the others are announced only.
    const QString captureSource = track->captureDescription();
    if (!captureSource.isEmpty() && m_publisher && track->kind() == TrackKind::Audio) {
        auto adding = m_publisher->addAudioSource(captureSource, options.audio.bitrate);
        const auto branch = co_await adding;
        if (!self)
            co_return mediaFailure(MediaError::Code::Closed, u"The room is gone"_s);
        if (!branch)
            co_return std::unexpected(branch.error());
        // Mutes, device switches, retuning and unpublishing all reach the branch through this
        // entry.
        m_pending->branchByTrack[info.sid] = *branch;
        // The new source reaches the server with the next offer. Detached, so publishing does not
        // wait for that exchange to end.
        detach(negotiatePublisher(), u"LiveKitMediaRoom: negotiating the publisher"_s);
    }
    if (const QString &source = captureSource;
        !source.isEmpty() && m_publisher && track->kind() == TrackKind::Video) {
        // Used when the capture options are neither camera nor screen share: 640 by 360 at 30
        // frames. Otherwise the options replace all three values.
        QSize size{640, 360};
        int frameRate = 30;
        int bitrate = 1'700'000;
        if (const auto *camera = std::get_if<CameraCaptureOptions>(&track->captureOptions())) {
            size = camera->resolution;
            frameRate = camera->encoding.maxFrameRate;
            bitrate = camera->encoding.maxBitrate;
        } else if (const auto *screen =
                       std::get_if<ScreenShareCaptureOptions>(&track->captureOptions())) {
            size = screen->resolution;
            frameRate = screen->encoding.maxFrameRate;
            bitrate = screen->encoding.maxBitrate;
        }
        auto adding = m_publisher->addVideoSource(source, size, frameRate, bitrate, nullptr);
        const auto branch = co_await adding;
        if (!self)
            co_return mediaFailure(MediaError::Code::Closed, u"The room is gone"_s);
        if (!branch)
            co_return std::unexpected(branch.error());
        m_pending->branchByTrack[info.sid] = *branch;
        detach(negotiatePublisher(), u"LiveKitMediaRoom: negotiating the publisher"_s);
    }
    // Called once the sid and the branch are in place, because a track that is already muted has
    // its branch silenced at once.
    followMute(track);
    // The track can outlive the room, so the callback holds both weakly. A shared pointer to the
    // track inside its own callback would also keep it alive.
    track->attachSourceReplacer([room = QPointer<LiveKitMediaRoom>(this),
                                 sender = QPointer<LocalTrack>(track.get())](QString description) {
        return room ? room->replaceTrackSource(sender, std::move(description)) : nothingToReplace();
    });
    // Goes by the source worked out above, so a track published explicitly as a camera gets the
    // retuner whatever its own source says.
    if (source == TrackSource::Camera)
        track->attachSendRetuner(
            [room = QPointer<LiveKitMediaRoom>(this),
             sender = QPointer<LocalTrack>(track.get())](QSize size, VideoEncoding encoding) {
                return room ? room->retuneTrackSending(sender, size, encoding) : nothingToReplace();
            });
    // The name is the one the server returned, which may differ from the one asked for. The mute
    // state is read afresh, as it can have changed during the waits.
    auto publication = std::make_shared<TrackPublication>();
    publication->sid = info.sid;
    publication->name = info.name;
    publication->kind = track->kind();
    publication->source = source;
    publication->muted = track->isMuted();
    publication->subscribed = true;
    publication->track = track;
    addLocalPublication(publication);
    co_return Shared<TrackPublication>{publication};
}

// Swaps the device behind a branch that is already sending and returns the peer's result. With the
// track or the publisher gone there is nothing to switch, which counts as success.
QCoro::Task<MediaResult> LiveKitMediaRoom::replaceTrackSource(QPointer<LocalTrack> track,
                                                              QString description)
{
    if (!track || !m_publisher)
        co_return mediaOk();
    const auto branch = m_pending->branchByTrack.find(track->sid());
    // A track announced but not sending yet picks the device up when it starts.
    if (branch == m_pending->branchByTrack.end())
        co_return mediaOk();
    co_return co_await m_publisher->replaceSource(branch->second, std::move(description));
}

// Changes size, frame rate and bitrate of the track's branch and leaves its source as it is. Like
// a device switch, it succeeds without effect when there is no branch.
QCoro::Task<MediaResult> LiveKitMediaRoom::retuneTrackSending(QPointer<LocalTrack> track,
                                                              QSize size, VideoEncoding encoding)
{
    if (!track || !m_publisher)
        co_return mediaOk();
    const auto branch = m_pending->branchByTrack.find(track->sid());
    // A track announced but not sending yet starts with the new options.
    if (branch == m_pending->branchByTrack.end())
        co_return mediaOk();
    co_return co_await m_publisher->retuneVideoSource(branch->second, size, encoding.maxFrameRate,
                                                      encoding.maxBitrate);
}

// Ties the sending branch to the track's mute state. The older connection is dropped first, so a
// track published again does not run two handlers, one of them with a stale sid.
void LiveKitMediaRoom::followMute(const std::shared_ptr<LocalTrack> &track)
{
    // The user's mute and a moderator's both end up on the track.
    QObject::disconnect(track.get(), &MediaTrack::mutedChanged, this, nullptr);
    // The sid is fixed at connect time, but the branch is looked up on each change, because
    // unpublishing or a new session can have removed it.
    const auto apply = [this, sid = track->sid()](bool muted) {
        const auto branch = m_pending->branchByTrack.find(sid);
        if (m_publisher && branch != m_pending->branchByTrack.end())
            m_publisher->setSourceSending(branch->second, !muted);
    };
    QObject::connect(track.get(), &MediaTrack::mutedChanged, this, apply);
    // mutedChanged reports changes alone, so a track muted before this point has to be silenced
    // here.
    if (track->isMuted())
        apply(true);
}

// Takes the publication out first, so a second call for the same sid ends in NotFound. Then it
// removes the sending branch, if there is one, and frees the track from the room.
QCoro::Task<MediaResult> LiveKitMediaRoom::unpublishTrack(QString trackSid)
{
    const auto publication = removeLocalPublication(trackSid);
    if (!publication)
        co_return mediaFailure(MediaError::Code::NotFound, u"No local track "_s + trackSid);
    // The server learns of it from the inactive media section of the next offer.
    if (const auto branch = m_pending->branchByTrack.find(trackSid);
        branch != m_pending->branchByTrack.end()) {
        // The name is copied because erasing destroys the entry. Erasing before the wait keeps a
        // mute or device switch from reaching a branch that is being removed.
        const QString name = branch->second;
        m_pending->branchByTrack.erase(branch);
        if (m_publisher) {
            QPointer<LiveKitMediaRoom> self(this);
            auto *peer = m_publisher.get();
            auto removing = peer->removeSource(name);
            // The removal has to finish before the next offer is made, or that offer would still
            // describe the track as sending.
            co_await removing;
            if (!self)
                co_return mediaOk();
            // A new publisher never carried this source, and its own session negotiates it.
            if (peer == m_publisher.get())
                detach(negotiatePublisher(), u"LiveKitMediaRoom: negotiating the publisher"_s);
        }
    }
    // Undoes what publishTrack set up. With the sid cleared, the same track can be published
    // again.
    if (const auto track = std::dynamic_pointer_cast<LocalTrack>(publication->track)) {
        QObject::disconnect(track.get(), &MediaTrack::mutedChanged, this, nullptr);
        track->detachSourceReplacer();
        track->detachSendRetuner();
        track->assignSid({});
        // A stopped track is refused by publishTrack; with the option off it keeps running and can
        // be reused.
        if (options().stopLocalTrackOnUnpublish)
            track->stop();
    }
    co_return mediaOk();
}

// Waits for the channel of the asked kind to open, then packs the payload and sends it. The result
// tells whether the channel took the message, not whether anyone received it.
QCoro::Task<MediaResult> LiveKitMediaRoom::publishData(QByteArray payload,
                                                       DataPublishOptions options)
{
    if (connectionState() != ConnectionState::Connected || !m_publisher)
        co_return mediaFailure(MediaError::Code::NotConnected, u"The room is not connected"_s);
    QPointer<LiveKitMediaRoom> self(this);
    // Right after the join the channels may still be opening, each in its own time: the other
    // one opening first is no reason to send.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(connectOptions().connectTimeoutMs);
    // With a timeout of 5000 ms, a reliable message woken by the lossy channel at 1200 ms finds
    // its own still closed and waits up to 3800 ms more.
    while (!m_publisher->isDataOpen(options.reliable)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0))
            break;
        const bool emitted =
            co_await nextEmission(m_publisher.get(), &WebRtcPeer::dataChannelOpened, left);
        // The session can end during the wait while the room lives on, so the publisher is tested
        // as well.
        if (!self || !m_publisher)
            co_return mediaFailure(MediaError::Code::Closed, u"The room is gone"_s);
        if (!emitted)
            break;
    }
    // The packet states its own kind because the receiving side, as in onPeerData, goes by the
    // packet and not by the channel.
    livekit::DataPacket packet;
    packet.set_kind(options.reliable ? livekit::DataPacket_Kind_RELIABLE
                                     : livekit::DataPacket_Kind_LOSSY);
    auto *user = packet.mutable_user();
    user->set_payload(payload.toStdString());
    // A missing topic stays unset, which is different from an empty one.
    if (options.topic)
        user->set_topic(options.topic->toStdString());
    // Without identities the packet names no receiver and goes to everyone in the room.
    for (const auto &identity : options.destinationIdentities) {
        user->add_destination_identities(identity.toStdString());
        packet.add_destination_identities(identity.toStdString());
    }
    std::string bytes;
    packet.SerializeToString(&bytes);
    co_return m_publisher->sendData(QByteArray::fromStdString(bytes), options.reliable);
}

} // namespace kelvara::platform::media
