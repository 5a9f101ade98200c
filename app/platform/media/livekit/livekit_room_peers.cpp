// The room's two peer connections of one session: made at each join, negotiated with the
// server over the signal channel, and what they receive handed to the room.
#include "platform/media/livekit/livekit_media_room.h"

#include "base/state/detach.h"
#include "platform/media/livekit/livekit_room_pending.h"
#include "platform/media/livekit/signal_channel.h"
#include "platform/media/livekit/webrtc_peer.h"

#include <livekit/livekit_signal.pb.h>

#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

// Builds a fresh publisher and subscriber for a session and waits until both have started. The
// result is Closed if the room or either peer was replaced during the wait, otherwise the
// publisher's failure if it has one, otherwise whatever the subscriber returned.
QCoro::Task<MediaResult> LiveKitMediaRoom::startPeers()
{
    QPointer<LiveKitMediaRoom> self(this);
    const QString host = m_serverUrl.host();
    const bool loopback = host == u"localhost"_s || host.startsWith(u"127."_s);
    // Offer flags, mids and branch names belong to the peers being replaced. An offering flag left
    // true by an offer that got no answer would make negotiatePublisher put off every offer of the
    // new session.
    m_pending->offering = false;
    m_pending->offerAgain = false;
    m_pending->trackByMid.clear();
    m_pending->branchByTrack.clear();
    m_publisher = std::make_unique<WebRtcPeer>(WebRtcPeer::Role::Publisher, loopback);
    m_subscriber = std::make_unique<WebRtcPeer>(WebRtcPeer::Role::Subscriber, loopback);
    for (auto *peer : {m_publisher.get(), m_subscriber.get()}) {
        const bool subscriber = peer == m_subscriber.get();
        // Connected before start() so that no early candidate is missed. The role is captured by
        // value because both peers share this handler and the server must know which connection a
        // candidate is for.
        QObject::connect(peer, &WebRtcPeer::localCandidate, this,
                         [this, subscriber](const QString &candidate, int mlineIndex) {
                             sendCandidate(candidate, mlineIndex, subscriber);
                         });
        // Queued: the room drops the peer that reports it.
        QObject::connect(
            peer, &WebRtcPeer::pipelineFailed, this,
            [this](const MediaError &error) {
                // A queued failure can arrive after the room has disconnected, and then there is
                // no session left to end.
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
    // Kept to recognise the peers after the waits: they are compared by address there and not
    // dereferenced, since the members may by then hold other peers or none.
    auto *publisher = m_publisher.get();
    auto *subscriber = m_subscriber.get();
    // Both build at once on the pipeline queue; what the server sends meanwhile waits for them.
    auto publishing = publisher->start();
    auto subscribing = subscriber->start();
    const auto published = co_await publishing;
    const auto subscribed = co_await subscribing;
    // The room itself is tested first, because reading its members is valid only while it lives.
    if (!self || publisher != m_publisher.get() || subscriber != m_subscriber.get())
        co_return mediaFailure(MediaError::Code::Closed, u"The session is gone"_s);
    if (!published)
        co_return published;
    co_return subscribed;
}

// Finishes a join once the server has accepted it: media first, then the word to the waiting
// connect, so a caller who sees success has both peers started.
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
    // Detached, so the join does not wait for the server's answer to this first offer.
    detach(negotiatePublisher(), u"LiveKitMediaRoom: negotiating the publisher"_s);
    m_signal->answerSession(true);
    if (rejoin)
        detach(republishLocalTracks(), u"LiveKitMediaRoom: publishing the tracks again"_s);
}

// Sends the server an offer for what the publisher now carries. The offering flag stays set after
// this returns and is cleared by acceptPublisherAnswer, or by startPeers for a new session. Two
// tracks added while an offer is out both set offerAgain, and one further offer covers them.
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
    // Set before the first suspension, so a call that comes in while the offer is being created is
    // put off too.
    m_pending->offering = true;
    const auto offer = co_await peer->createOffer();
    // With another peer in place the flags describe the new session, so they are left alone.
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
    // Cleared before the next negotiation starts, or that call would find an offer still open and
    // send nothing.
    m_pending->offering = false;
    // The request is read and reset in one step; left set, it would bring a new offer after every
    // answer.
    if (std::exchange(m_pending->offerAgain, false))
        detach(negotiatePublisher(), u"LiveKitMediaRoom: negotiating the publisher"_s);
}

// On this connection the server offers and the client answers, so the offer flags play no part.
QCoro::Task<> LiveKitMediaRoom::answerSubscriber(QString sdp)
{
    QPointer<LiveKitMediaRoom> self(this);
    auto *peer = m_subscriber.get();
    if (!peer)
        co_return;
    const auto answer = co_await peer->answerOffer(std::move(sdp));
    // An answer made by a replaced peer must not go out over the new session's signalling.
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

// Sends one candidate as compact JSON, for instance {"candidate":"...","sdpMLineIndex":0}, with
// the connection it belongs to named beside it.
void LiveKitMediaRoom::sendCandidate(const QString &candidate, int mlineIndex, bool subscriber)
{
    const QJsonObject init{{u"candidate"_s, candidate}, {u"sdpMLineIndex"_s, mlineIndex}};
    livekit::SignalRequest request;
    request.mutable_trickle()->set_candidateinit(
        QJsonDocument(init).toJson(QJsonDocument::Compact).toStdString());
    request.mutable_trickle()->set_target(subscriber ? livekit::SUBSCRIBER : livekit::PUBLISHER);
    m_signal->send(request);
}

// Finds the publication a received stream belongs to, from mid to track sid and from sid to the
// participant who publishes it. A stream with no match at either step is dropped.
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
        // A stream without frames, such as audio, gets a track that has no frame source.
        auto track = frames ? std::make_shared<MediaTrack>(publication->source, frames)
                            : std::make_shared<MediaTrack>(publication->source);
        attachRemoteTrack(participant->sid, publication->sid, std::move(track));
        return;
    }
}

// The channel's own kind is ignored: the reliability passed on is the one read from the packet.
// Bytes that do not parse as a data packet are dropped.
void LiveKitMediaRoom::onPeerData(const QByteArray &bytes, bool)
{
    auto data = signalling::readDataPacket(bytes);
    if (!data)
        return;
    deliverData(std::move(data->payload), std::move(data->topic), data->reliable,
                std::move(data->destinations), data->senderIdentity);
}

} // namespace kelvara::platform::media
