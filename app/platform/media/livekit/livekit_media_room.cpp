#include "platform/media/livekit/livekit_media_room.h"

#include "base/state/detach.h"
#include "base/values/overloaded.h"
#include "platform/media/livekit/livekit_mapping.h"
#include "platform/media/livekit/signal_channel.h"
#include "platform/media/livekit/webrtc_peer.h"
#include "platform/media/next_emission.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <map>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

namespace lk = livekit_mapping;

struct LiveKitMediaRoom::Pending {
    // The server's offers name the track behind each media section.
    std::map<QString, QString> trackByMid;
    // The sending branch of each local track, by track sid.
    std::map<QString, QString> branchByTrack;
    bool offering = false;
    bool offerAgain = false;
    // Publish requests by client id, until the server names the track.
    std::map<QString, TrackInfo> answeredTracks;
    int nextCid = 0;
};

namespace {

std::chrono::milliseconds backoffFor(int attempt)
{
    return std::min(std::chrono::milliseconds(200 * attempt * attempt),
                    std::chrono::milliseconds(5000));
}

// A switch after the room went: the track sends nowhere, its options are enough.
QCoro::Task<MediaResult> nothingToReplace()
{
    co_return mediaOk();
}

} // namespace

LiveKitMediaRoom::LiveKitMediaRoom(MediaEngine &engine, RoomOptions options)
    : MediaRoom(engine, std::move(options))
    , m_signal(std::make_unique<SignalChannel>())
    , m_pending(std::make_unique<Pending>())
{
    QObject::connect(m_signal.get(), &SignalChannel::messageReceived, this,
                     &LiveKitMediaRoom::onMessage);
    QObject::connect(
        m_signal.get(), &SignalChannel::protocolViolated, this,
        [this](const MediaError &error) { fail(DisconnectReason::ProtocolError, error); });
    QObject::connect(m_signal.get(), &SignalChannel::lost, this, &LiveKitMediaRoom::onSocketLost);
}

LiveKitMediaRoom::~LiveKitMediaRoom()
{
    m_signal->close();
}

QCoro::Task<MediaResult> LiveKitMediaRoom::connect(QUrl serverUrl, QString token,
                                                   ConnectOptions options)
{
    if (connectionState() != ConnectionState::Disconnected)
        co_return mediaFailure(MediaError::Code::InvalidArgument, u"The room is already in use"_s);
    const QString scheme = serverUrl.scheme();
    if (!serverUrl.isValid() ||
        !(scheme == u"ws"_s || scheme == u"wss"_s || scheme == u"http"_s || scheme == u"https"_s)) {
        co_return mediaFailure(MediaError::Code::InvalidArgument, u"Not a media server address"_s);
    }
    m_serverUrl = std::move(serverUrl);
    m_token = std::move(token);
    setConnectOptions(options);
    beginConnecting();
    QPointer<LiveKitMediaRoom> self(this);
    auto opening = openSession(false);
    const auto result = co_await opening;
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The room is gone"_s);
    if (!result) {
        fail(DisconnectReason::JoinFailure, result.error());
        co_return result;
    }
    co_return mediaOk();
}

QCoro::Task<MediaResult> LiveKitMediaRoom::openSession(bool resume)
{
    std::optional<QString> resumeSid;
    if (resume && localParticipant())
        resumeSid = localParticipant()->sid;
    const QUrl url =
        SignalChannel::sessionUrl(m_serverUrl, m_token, connectOptions().autoSubscribe, resumeSid);
    return m_signal->open(url, std::chrono::milliseconds(connectOptions().connectTimeoutMs),
                          connectOptions().maxSignalFrameBytes);
}

void LiveKitMediaRoom::fail(DisconnectReason reason, MediaError error)
{
    const bool joining = connectionState() == ConnectionState::Connecting;
    m_signal->close();
    m_publisher.reset();
    m_subscriber.reset();
    // An ended room gives its camera, microphone and screen back, whoever ended it.
    stopLocalTracks();
    finish(reason, std::move(error));
    if (joining)
        m_signal->answerSession(false);
}

void LiveKitMediaRoom::applySessionJoin(const signalling::Joined &join)
{
    if (connectionState() == ConnectionState::Reconnecting) {
        // A full rejoin: the same room seen afresh, this client under a new sid.
        rebindLocalParticipant(join.local);
        for (const auto &participant : remoteParticipants()) {
            if (std::ranges::none_of(join.others,
                                     [&](const auto &o) { return o.sid == participant->sid; }))
                applyParticipantLeft(participant->sid);
        }
        for (const auto &other : join.others)
            applyParticipantInfo(other);
        applyRoomMetadata(join.roomMetadata);
        finishReconnecting();
        return;
    }
    applyJoin(join.roomName, join.roomSid, join.roomMetadata, join.local, join.others);
}

QCoro::Task<MediaResult> LiveKitMediaRoom::startPeers()
{
    QPointer<LiveKitMediaRoom> self(this);
    const QString host = m_serverUrl.host();
    const bool loopback = host == u"localhost"_s || host.startsWith(u"127."_s);
    m_pending->offering = false;
    m_pending->offerAgain = false;
    m_pending->trackByMid.clear();
    m_pending->branchByTrack.clear();
    m_publisher = std::make_unique<WebRtcPeer>(WebRtcPeer::Role::Publisher, loopback);
    m_subscriber = std::make_unique<WebRtcPeer>(WebRtcPeer::Role::Subscriber, loopback);
    for (auto *peer : {m_publisher.get(), m_subscriber.get()}) {
        const bool subscriber = peer == m_subscriber.get();
        QObject::connect(peer, &WebRtcPeer::localCandidate, this,
                         [this, subscriber](const QString &candidate, int mlineIndex) {
                             sendCandidate(candidate, mlineIndex, subscriber);
                         });
        // Queued: the room drops the peer that reports it.
        QObject::connect(
            peer, &WebRtcPeer::pipelineFailed, this,
            [this](const MediaError &error) {
                if (connectionState() != ConnectionState::Disconnected)
                    fail(DisconnectReason::Unknown, error);
            },
            Qt::QueuedConnection);
    }
    if (engine())
        m_subscriber->setPlaybackSink(
            engine()->playbackSink(options().defaultAudioOutput.deviceId));
    QObject::connect(m_subscriber.get(), &WebRtcPeer::dataReceived, this,
                     &LiveKitMediaRoom::onPeerData);
    QObject::connect(
        m_subscriber.get(), &WebRtcPeer::remoteStreamStarted, this,
        [this](const QString &mid, bool, const std::shared_ptr<VideoFrameSource> &frames) {
            onRemoteStream(mid, frames);
        });
    auto *publisher = m_publisher.get();
    auto *subscriber = m_subscriber.get();
    // Both build at once on the pipeline queue; what the server sends meanwhile waits for them.
    auto publishing = publisher->start();
    auto subscribing = subscriber->start();
    const auto published = co_await publishing;
    const auto subscribed = co_await subscribing;
    if (!self || publisher != m_publisher.get() || subscriber != m_subscriber.get())
        co_return mediaFailure(MediaError::Code::Closed, u"The session is gone"_s);
    if (!published)
        co_return published;
    co_return subscribed;
}

QCoro::Task<> LiveKitMediaRoom::joinMedia(bool rejoin)
{
    QPointer<LiveKitMediaRoom> self(this);
    auto starting = startPeers();
    const auto started = co_await starting;
    if (!self)
        co_return;
    if (!started) {
        // A session that went meanwhile has been dealt with already.
        if (started.error().code != MediaError::Code::Closed)
            fail(DisconnectReason::JoinFailure, started.error());
        co_return;
    }
    detach(negotiatePublisher(), u"LiveKitMediaRoom: negotiating the publisher"_s);
    m_signal->answerSession(true);
    if (rejoin)
        detach(republishLocalTracks(), u"LiveKitMediaRoom: publishing the tracks again"_s);
}

QCoro::Task<> LiveKitMediaRoom::negotiatePublisher()
{
    QPointer<LiveKitMediaRoom> self(this);
    auto *peer = m_publisher.get();
    if (!peer)
        co_return;
    // One offer at a time: a change during an offer asks for another after its answer.
    if (m_pending->offering) {
        m_pending->offerAgain = true;
        co_return;
    }
    m_pending->offering = true;
    const auto offer = co_await peer->createOffer();
    if (!self || peer != m_publisher.get())
        co_return;
    if (!offer) {
        fail(DisconnectReason::StateMismatch, offer.error());
        co_return;
    }
    livekit::SignalRequest request;
    request.mutable_offer()->set_type("offer");
    request.mutable_offer()->set_sdp(offer->toStdString());
    m_signal->send(request);
}

QCoro::Task<> LiveKitMediaRoom::acceptPublisherAnswer(QString sdp)
{
    QPointer<LiveKitMediaRoom> self(this);
    auto *peer = m_publisher.get();
    const auto set = co_await peer->setRemoteAnswer(std::move(sdp));
    if (!self || peer != m_publisher.get())
        co_return;
    if (!set) {
        // An answer the engine refuses leaves the published tracks without a path.
        fail(DisconnectReason::ProtocolError,
             {MediaError::Code::NegotiationFailed,
              u"The media server's answer cannot be accepted: "_s + set.error().message});
        co_return;
    }
    m_pending->offering = false;
    if (std::exchange(m_pending->offerAgain, false))
        detach(negotiatePublisher(), u"LiveKitMediaRoom: negotiating the publisher"_s);
}

QCoro::Task<> LiveKitMediaRoom::answerSubscriber(QString sdp)
{
    QPointer<LiveKitMediaRoom> self(this);
    auto *peer = m_subscriber.get();
    if (!peer)
        co_return;
    const auto answer = co_await peer->answerOffer(std::move(sdp));
    if (!self || peer != m_subscriber.get())
        co_return;
    if (!answer) {
        // An offer this client cannot take ends the session: media would never flow.
        fail(DisconnectReason::ProtocolError,
             {MediaError::Code::NegotiationFailed,
              u"The media server's offer cannot be accepted: "_s + answer.error().message});
        co_return;
    }
    livekit::SignalRequest request;
    request.mutable_answer()->set_type("answer");
    request.mutable_answer()->set_sdp(answer->toStdString());
    m_signal->send(request);
}

void LiveKitMediaRoom::sendCandidate(const QString &candidate, int mlineIndex, bool subscriber)
{
    const QJsonObject init{{u"candidate"_s, candidate}, {u"sdpMLineIndex"_s, mlineIndex}};
    livekit::SignalRequest request;
    request.mutable_trickle()->set_candidateinit(
        QJsonDocument(init).toJson(QJsonDocument::Compact).toStdString());
    request.mutable_trickle()->set_target(subscriber ? livekit::SUBSCRIBER : livekit::PUBLISHER);
    m_signal->send(request);
}

void LiveKitMediaRoom::onRemoteStream(const QString &mid,
                                      const std::shared_ptr<VideoFrameSource> &frames)
{
    const auto trackSid = m_pending->trackByMid.find(mid);
    if (trackSid == m_pending->trackByMid.end())
        return;
    for (const auto &participant : remoteParticipants()) {
        const auto publication = participant->publicationBySid(trackSid->second);
        if (!publication)
            continue;
        auto track = frames ? std::make_shared<MediaTrack>(publication->source, frames)
                            : std::make_shared<MediaTrack>(publication->source);
        attachRemoteTrack(participant->sid, publication->sid, std::move(track));
        return;
    }
}

void LiveKitMediaRoom::onPeerData(const QByteArray &bytes, bool)
{
    auto data = signalling::readDataPacket(bytes);
    if (!data)
        return;
    deliverData(std::move(data->payload), std::move(data->topic), data->reliable,
                std::move(data->destinations), data->senderIdentity);
}

void LiveKitMediaRoom::onMessage(const signalling::Message &message)
{
    std::visit(
        overloaded{
            [this](const signalling::Joined &joined) { onJoined(joined); },
            [this](const signalling::PublisherAnswer &answer) {
                if (m_publisher)
                    detach(acceptPublisherAnswer(answer.sdp),
                           u"LiveKitMediaRoom: taking the publisher's answer"_s);
            },
            [this](const signalling::SubscriberOffer &offer) {
                for (const auto &[mid, trackSid] : offer.trackByMid)
                    m_pending->trackByMid[mid] = trackSid;
                detach(answerSubscriber(offer.sdp),
                       u"LiveKitMediaRoom: answering the subscriber offer"_s);
            },
            [this](const signalling::RemoteCandidate &candidate) {
                if (auto *peer = candidate.subscriber ? m_subscriber.get() : m_publisher.get())
                    peer->addRemoteCandidate(candidate.candidate, candidate.mlineIndex);
            },
            [this](const signalling::Resumed &) {
                finishReconnecting();
                m_signal->answerSession(true);
            },
            [this](const signalling::ParticipantsChanged &changed) {
                for (const auto &change : changed.changes) {
                    if (change.left)
                        applyParticipantLeft(change.info.sid);
                    else
                        applyParticipantInfo(change.info);
                }
            },
            [this](const signalling::RoomMetadata &room) { applyRoomMetadata(room.metadata); },
            [this](const signalling::SpeakersChanged &changed) { applySpeakers(changed.speakers); },
            [this](const signalling::QualityChanged &changed) {
                for (const auto &change : changed.changes)
                    applyConnectionQuality(change.participantSid, change.quality);
            },
            [this](const signalling::TrackAccepted &accepted) {
                m_pending->answeredTracks[accepted.cid] = accepted.track;
                Q_EMIT trackPublishedAnswered(accepted.cid);
            },
            [this](const signalling::ServerMute &mute) {
                applyServerMute(mute.trackSid, mute.muted);
            },
            [this](const signalling::Left &left) {
                if (left.reconnect) {
                    onSocketLost();
                    return;
                }
                m_leaving = true;
                m_signal->close();
                m_publisher.reset();
                m_subscriber.reset();
                finish(left.reason);
            },
            // The channel keeps the link alive.
            [](const signalling::Pong &) {},
            [](const signalling::Ignored &) {},
        },
        message);
}

void LiveKitMediaRoom::onJoined(const signalling::Joined &joined)
{
    const bool rejoin = connectionState() == ConnectionState::Reconnecting;
    applySessionJoin(joined);
    detach(joinMedia(rejoin), u"LiveKitMediaRoom: starting the media"_s);
}

void LiveKitMediaRoom::onSocketLost()
{
    if (m_leaving || connectionState() == ConnectionState::Disconnected)
        return;
    if (connectionState() == ConnectionState::Connecting) {
        fail(DisconnectReason::JoinFailure,
             {MediaError::Code::ServerUnreachable, u"The media server closed the connection"_s});
        return;
    }
    if (connectionState() == ConnectionState::Connected)
        detach(reconnect(), u"LiveKitMediaRoom: reconnecting"_s);
}

QCoro::Task<> LiveKitMediaRoom::reconnect()
{
    QPointer<LiveKitMediaRoom> self(this);
    m_signal->close();
    startReconnecting();
    bool sessionGone = false;
    for (int attempt = 1; attempt <= maxReconnectAttempts(); ++attempt) {
        reportReconnectAttempt(attempt);
        co_await QCoro::sleepFor(backoffFor(attempt));
        if (!self || connectionState() != ConnectionState::Reconnecting)
            co_return;
        // Resume the session first; once the server has forgotten it, join anew.
        const auto result = co_await openSession(!sessionGone);
        if (!self || connectionState() != ConnectionState::Reconnecting)
            co_return;
        if (result)
            co_return;
        if (result.error().code == MediaError::Code::NotFound)
            sessionGone = true;
        if (result.error().code == MediaError::Code::Unauthorized)
            break;
    }
    fail(DisconnectReason::ReconnectAttemptsExceeded,
         {MediaError::Code::ServerUnreachable, u"Reconnecting to the media server failed"_s});
}

QCoro::Task<> LiveKitMediaRoom::republishLocalTracks()
{
    QPointer<LiveKitMediaRoom> self(this);
    const auto local = localParticipant();
    if (!local)
        co_return;
    // The new session knows none of them: announce each again.
    const auto publications = local->publications;
    for (const auto &publication : publications) {
        const auto track = std::dynamic_pointer_cast<LocalTrack>(publication->track);
        removeLocalPublication(publication->sid);
        if (!track)
            continue;
        track->assignSid({});
        PublishOptions options;
        options.name = publication->name;
        options.source = publication->source;
        co_await publishTrack(track, options);
        if (!self)
            co_return;
    }
}

QCoro::Task<> LiveKitMediaRoom::disconnect()
{
    if (connectionState() == ConnectionState::Disconnected)
        co_return;
    livekit::SignalRequest request;
    request.mutable_leave()->set_reason(livekit::CLIENT_INITIATED);
    request.mutable_leave()->set_action(livekit::LeaveRequest_Action_DISCONNECT);
    m_signal->send(request);
    m_leaving = true;
    m_signal->closeAfterLeave();
    m_publisher.reset();
    m_subscriber.reset();
    stopLocalTracks();
    finish(DisconnectReason::ClientInitiated);
}

void LiveKitMediaRoom::stopLocalTracks()
{
    if (const auto local = localParticipant()) {
        for (const auto &publication : local->publications) {
            if (const auto track = std::dynamic_pointer_cast<LocalTrack>(publication->track))
                track->stop();
        }
    }
}

QCoro::Task<MediaResultOf<Shared<TrackPublication>>>
LiveKitMediaRoom::publishTrack(std::shared_ptr<LocalTrack> track, PublishOptions options)
{
    if (connectionState() != ConnectionState::Connected)
        co_return mediaFailure(MediaError::Code::NotConnected, u"The room is not connected"_s);
    if (!track || track->isStopped() || !track->sid().isEmpty())
        co_return mediaFailure(MediaError::Code::InvalidArgument,
                               u"The track cannot be published"_s);
    QPointer<LiveKitMediaRoom> self(this);
    const TrackSource source =
        options.source == TrackSource::Unknown ? track->source() : options.source;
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
    while (self && !m_pending->answeredTracks.contains(cid)) {
        if (!co_await nextEmission(this, &LiveKitMediaRoom::trackPublishedAnswered, timeout))
            break;
    }
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The room is gone"_s);
    const auto answer = m_pending->answeredTracks.find(cid);
    if (answer == m_pending->answeredTracks.end())
        co_return mediaFailure(MediaError::Code::Timeout,
                               u"The media server did not accept the track"_s);
    const TrackInfo info = answer->second;
    m_pending->answeredTracks.erase(answer);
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
        m_pending->branchByTrack[info.sid] = *branch;
        detach(negotiatePublisher(), u"LiveKitMediaRoom: negotiating the publisher"_s);
    }
    if (const QString &source = captureSource;
        !source.isEmpty() && m_publisher && track->kind() == TrackKind::Video) {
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
    followMute(track);
    track->attachSourceReplacer([room = QPointer<LiveKitMediaRoom>(this),
                                 sender = QPointer<LocalTrack>(track.get())](QString description) {
        return room ? room->replaceTrackSource(sender, std::move(description)) : nothingToReplace();
    });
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

void LiveKitMediaRoom::followMute(const std::shared_ptr<LocalTrack> &track)
{
    // The user's mute and a moderator's both end up on the track.
    QObject::disconnect(track.get(), &MediaTrack::mutedChanged, this, nullptr);
    const auto apply = [this, sid = track->sid()](bool muted) {
        const auto branch = m_pending->branchByTrack.find(sid);
        if (m_publisher && branch != m_pending->branchByTrack.end())
            m_publisher->setSourceSending(branch->second, !muted);
    };
    QObject::connect(track.get(), &MediaTrack::mutedChanged, this, apply);
    if (track->isMuted())
        apply(true);
}

QCoro::Task<MediaResult> LiveKitMediaRoom::unpublishTrack(QString trackSid)
{
    const auto publication = removeLocalPublication(trackSid);
    if (!publication)
        co_return mediaFailure(MediaError::Code::NotFound, u"No local track "_s + trackSid);
    // The server learns of it from the inactive media section of the next offer.
    if (const auto branch = m_pending->branchByTrack.find(trackSid);
        branch != m_pending->branchByTrack.end()) {
        const QString name = branch->second;
        m_pending->branchByTrack.erase(branch);
        if (m_publisher) {
            QPointer<LiveKitMediaRoom> self(this);
            auto *peer = m_publisher.get();
            auto removing = peer->removeSource(name);
            co_await removing;
            if (!self)
                co_return mediaOk();
            if (peer == m_publisher.get())
                detach(negotiatePublisher(), u"LiveKitMediaRoom: negotiating the publisher"_s);
        }
    }
    if (const auto track = std::dynamic_pointer_cast<LocalTrack>(publication->track)) {
        QObject::disconnect(track.get(), &MediaTrack::mutedChanged, this, nullptr);
        track->detachSourceReplacer();
        track->assignSid({});
        if (options().stopLocalTrackOnUnpublish)
            track->stop();
    }
    co_return mediaOk();
}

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
    while (!m_publisher->isDataOpen(options.reliable)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0))
            break;
        const bool emitted =
            co_await nextEmission(m_publisher.get(), &WebRtcPeer::dataChannelOpened, left);
        if (!self || !m_publisher)
            co_return mediaFailure(MediaError::Code::Closed, u"The room is gone"_s);
        if (!emitted)
            break;
    }
    livekit::DataPacket packet;
    packet.set_kind(options.reliable ? livekit::DataPacket_Kind_RELIABLE
                                     : livekit::DataPacket_Kind_LOSSY);
    auto *user = packet.mutable_user();
    user->set_payload(payload.toStdString());
    if (options.topic)
        user->set_topic(options.topic->toStdString());
    for (const auto &identity : options.destinationIdentities) {
        user->add_destination_identities(identity.toStdString());
        packet.add_destination_identities(identity.toStdString());
    }
    std::string bytes;
    packet.SerializeToString(&bytes);
    co_return m_publisher->sendData(QByteArray::fromStdString(bytes), options.reliable);
}

QCoro::Task<MediaResult> LiveKitMediaRoom::setLocalMetadata(QString metadata)
{
    if (connectionState() != ConnectionState::Connected)
        co_return mediaFailure(MediaError::Code::NotConnected, u"The room is not connected"_s);
    livekit::SignalRequest request;
    request.mutable_update_metadata()->set_metadata(metadata.toStdString());
    if (const auto local = localParticipant())
        request.mutable_update_metadata()->set_name(local->name.toStdString());
    m_signal->send(request);
    co_return mediaOk();
}

QCoro::Task<MediaResult> LiveKitMediaRoom::setSubscribed(PublicationPtr publication,
                                                         bool subscribed)
{
    if (!publication)
        co_return mediaFailure(MediaError::Code::NotFound, u"No publication"_s);
    // Asking for what is already so changes nothing.
    if (publication->subscribed == subscribed)
        co_return mediaOk();
    livekit::SignalRequest request;
    request.mutable_subscription()->add_track_sids(publication->sid.toStdString());
    request.mutable_subscription()->set_subscribe(subscribed);
    m_signal->send(request);
    // The server stops sending at once: the track goes here too, or asking for it again later
    // would pass for asking what is already so. A new subscription brings a new track.
    if (!subscribed)
        for (const auto &participant : remoteParticipants())
            if (participant->publicationBySid(publication->sid))
                detachRemoteTrack(participant->sid, publication->sid);
    co_return mediaOk();
}

QCoro::Task<MediaResult> LiveKitMediaRoom::setEnabled(PublicationPtr publication, bool enabled)
{
    if (!publication)
        co_return mediaFailure(MediaError::Code::NotFound, u"No publication"_s);
    publication->enabled = enabled;
    livekit::SignalRequest request;
    request.mutable_track_setting()->add_track_sids(publication->sid.toStdString());
    request.mutable_track_setting()->set_disabled(!enabled);
    m_signal->send(request);
    co_return mediaOk();
}

QCoro::Task<MediaResult> LiveKitMediaRoom::setAudioOutputDevice(MediaDevice device)
{
    QPointer<LiveKitMediaRoom> self(this);
    auto choosing = MediaRoom::setAudioOutputDevice(std::move(device));
    const auto chosen = co_await choosing;
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The room is gone"_s);
    // Streams that start from now on play there; playing ones keep their sink.
    if (chosen && m_subscriber && engine())
        m_subscriber->setPlaybackSink(
            engine()->playbackSink(options().defaultAudioOutput.deviceId));
    co_return chosen;
}

QCoro::Task<MediaResult> LiveKitMediaRoom::sendTrackMuted(QString trackSid, bool muted)
{
    livekit::SignalRequest request;
    request.mutable_mute()->set_sid(trackSid.toStdString());
    request.mutable_mute()->set_muted(muted);
    m_signal->send(request);
    co_return mediaOk();
}

} // namespace kelvara::platform::media
