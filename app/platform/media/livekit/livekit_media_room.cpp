#include "platform/media/livekit/livekit_media_room.h"

#include "base/state/detach.h"
#include "base/values/overloaded.h"
#include "platform/media/livekit/livekit_room_pending.h"
#include "platform/media/livekit/signal_channel.h"
#include "platform/media/livekit/webrtc_peer.h"

#include <livekit/livekit_signal.pb.h>

#include <qcorotimer.h>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

namespace {

std::chrono::milliseconds backoffFor(int attempt)
{
    return std::min(std::chrono::milliseconds(200 * attempt * attempt),
                    std::chrono::milliseconds(5000));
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
    // A room that left before is not leaving this session: its losses reconnect again.
    m_leaving = false;
    m_sessionGone = false;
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
            [this](const signalling::TokenRefreshed &refreshed) {
                if (!refreshed.token.isEmpty())
                    m_token = refreshed.token;
            },
            [this](const signalling::Left &left) {
                if (left.reconnect) {
                    m_sessionGone = m_sessionGone || left.rejoin;
                    // A refused resume answers the attempt that asked; it tries again.
                    if (connectionState() == ConnectionState::Reconnecting)
                        m_signal->answerSession(false);
                    else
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
    for (int attempt = 1; attempt <= maxReconnectAttempts(); ++attempt) {
        reportReconnectAttempt(attempt);
        co_await QCoro::sleepFor(backoffFor(attempt));
        if (!self || connectionState() != ConnectionState::Reconnecting)
            co_return;
        // Resume the session first; once the server has forgotten it, join anew.
        const auto result = co_await openSession(!m_sessionGone);
        if (!self || connectionState() != ConnectionState::Reconnecting)
            co_return;
        if (result) {
            m_sessionGone = false;
            co_return;
        }
        if (result.error().code == MediaError::Code::NotFound)
            m_sessionGone = true;
        if (result.error().code == MediaError::Code::Unauthorized)
            break;
    }
    fail(DisconnectReason::ReconnectAttemptsExceeded,
         {MediaError::Code::ServerUnreachable, u"Reconnecting to the media server failed"_s});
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
