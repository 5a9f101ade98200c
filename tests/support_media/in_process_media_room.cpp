/*
 * Carries out a room's requests against a hub in the same process, where a network client would
 * talk to a server. A request such as publishTrack asks the hub, then turns its direct answer into
 * a change of the inherited room state or into an error value. The receive methods run the other
 * way: the hub calls them and they pass the news into that same inherited state. Subscribing needs
 * the participants to be in that state already, so connect applies the join first, and receiveInfo
 * applies the info first.
 */
#include "support_media/in_process_media_room.h"

#include "base/state/detach.h"
#include "support_media/in_process_media_hub.h"

#include <QTimer>

#include <qcorotimer.h>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

InProcessMediaRoom::InProcessMediaRoom(MediaEngine &engine, InProcessMediaHub &hub,
                                       RoomOptions options)
    : MediaRoom(engine, std::move(options))
    , m_hub(hub)
{
}

InProcessMediaRoom::~InProcessMediaRoom()
{
    // Runs also for a room that never joined or has already disconnected, so leave has to accept a
    // client that is not a member.
    m_hub.leave(this);
}

QCoro::Task<MediaResult> InProcessMediaRoom::connect(QUrl, QString token, ConnectOptions options)
{
    if (connectionState() != ConnectionState::Disconnected)
        co_return mediaFailure(MediaError::Code::InvalidArgument, u"The room is already in use"_s);
    setConnectOptions(options);
    beginConnecting();
    if (m_hub.isUnreachable()) {
        // The room can be deleted during the wait. The coroutine's frame outlives it, with the
        // options and the error in it, so after the sleep the guard is asked before a member is
        // touched, and the caller gets its timeout either way.
        QPointer<InProcessMediaRoom> self(this);
        co_await QCoro::sleepFor(std::chrono::milliseconds(options.connectTimeoutMs));
        const MediaError error{MediaError::Code::Timeout, u"The media server did not answer"_s};
        if (self)
            finish(DisconnectReason::JoinFailure, error);
        co_return std::unexpected(error);
    }
    const auto answer = m_hub.join(this, token);
    if (!answer) {
        const MediaError error{MediaError::Code::Unauthorized,
                               u"The media server refused the token"_s};
        finish(DisconnectReason::JoinFailure, error);
        co_return std::unexpected(error);
    }
    // The participants have to stand in the room before the loop below: setSubscribed looks a
    // publication up among them and answers NotFound otherwise.
    applyJoin(answer->roomName, answer->roomSid, answer->roomMetadata, answer->local,
              answer->others);
    // A refusal for a single track is dropped here, so a participant who may not subscribe still
    // connects.
    if (options.autoSubscribe) {
        for (const auto &participant : remoteParticipants()) {
            for (const auto &publication : participant->publications)
                co_await setSubscribed(publication, true);
        }
    }
    co_return mediaOk();
}

QCoro::Task<> InProcessMediaRoom::disconnect()
{
    if (connectionState() == ConnectionState::Disconnected)
        co_return;
    m_hub.leave(this);
    // Reads the local participant, so it comes before finish closes the session.
    releaseLocalTracks();
    finish(DisconnectReason::ClientInitiated);
}

void InProcessMediaRoom::releaseLocalTracks()
{
    const auto local = localParticipant();
    if (!local)
        return;
    for (const auto &publication : local->publications) {
        if (const auto track = std::dynamic_pointer_cast<LocalTrack>(publication->track))
            track->stop();
    }
}

QCoro::Task<MediaResultOf<Shared<TrackPublication>>>
InProcessMediaRoom::publishTrack(std::shared_ptr<LocalTrack> track, PublishOptions options)
{
    if (connectionState() != ConnectionState::Connected)
        co_return mediaFailure(MediaError::Code::NotConnected, u"The room is not connected"_s);
    if (!track || track->isStopped())
        co_return mediaFailure(MediaError::Code::InvalidArgument, u"The track was stopped"_s);
    // The sid doubles as the mark of a published track. unpublishTrack empties it, after which the
    // same track can be published again, provided it was not stopped.
    if (!track->sid().isEmpty())
        co_return mediaFailure(MediaError::Code::InvalidArgument,
                               u"The track is published already"_s);
    // A source in the options wins over the track's own, and Unknown means not given. An empty
    // name then falls back to that of the chosen source.
    const TrackSource source =
        options.source == TrackSource::Unknown ? track->source() : options.source;
    TrackInfo info{{},
                   options.name.isEmpty() ? trackSourceName(source) : options.name,
                   track->kind(),
                   source,
                   track->isMuted(),
                   {}};
    // Nothing on this side has changed yet, so after a refusal the track has no sid and can be
    // offered again.
    const auto sid = m_hub.publish(this, info, track);
    if (!sid)
        co_return mediaFailure(MediaError::Code::PermissionDenied, u"Publishing is not allowed"_s);
    track->assignSid(*sid);
    auto publication = std::make_shared<TrackPublication>();
    publication->sid = *sid;
    publication->name = info.name;
    publication->kind = info.kind;
    publication->source = source;
    publication->muted = info.muted;
    publication->subscribed = true;
    publication->track = track;
    addLocalPublication(publication);
    co_return Shared<TrackPublication>{publication};
}

QCoro::Task<MediaResult> InProcessMediaRoom::unpublishTrack(QString trackSid)
{
    // Removal serves as the lookup too: an unknown sid ends in NotFound before the hub hears of
    // it.
    const auto publication = removeLocalPublication(trackSid);
    if (!publication)
        co_return mediaFailure(MediaError::Code::NotFound, u"No local track "_s + trackSid);
    m_hub.unpublish(this, trackSid);
    if (const auto track = std::dynamic_pointer_cast<LocalTrack>(publication->track)) {
        track->assignSid({});
        if (options().stopLocalTrackOnUnpublish)
            track->stop();
    }
    co_return mediaOk();
}

QCoro::Task<MediaResult> InProcessMediaRoom::publishData(QByteArray payload,
                                                         DataPublishOptions options)
{
    if (connectionState() != ConnectionState::Connected)
        co_return mediaFailure(MediaError::Code::NotConnected, u"The room is not connected"_s);
    if (!m_hub.sendData(this, payload, options.topic, options.reliable,
                        options.destinationIdentities))
        co_return mediaFailure(MediaError::Code::PermissionDenied,
                               u"Sending data is not allowed"_s);
    co_return mediaOk();
}

QCoro::Task<MediaResult> InProcessMediaRoom::setLocalMetadata(QString metadata)
{
    if (connectionState() != ConnectionState::Connected)
        co_return mediaFailure(MediaError::Code::NotConnected, u"The room is not connected"_s);
    m_hub.setOwnMetadata(this, metadata);
    co_return mediaOk();
}

bool InProcessMediaRoom::isRemotePublication(const PublicationPtr &publication) const
{
    if (!publication)
        return false;
    for (const auto &participant : remoteParticipants()) {
        // Compares the object and not just its sid, so another object carrying the same sid is
        // turned down.
        if (participant->publicationBySid(publication->sid) == publication)
            return true;
    }
    return false;
}

QCoro::Task<MediaResult> InProcessMediaRoom::setSubscribed(PublicationPtr publication,
                                                           bool subscribed)
{
    if (!isRemotePublication(publication))
        co_return mediaFailure(MediaError::Code::NotFound, u"Not a remote publication"_s);
    // Asking for what is already so changes nothing.
    if (publication->subscribed == subscribed)
        co_return mediaOk();
    // attachRemoteTrack and detachRemoteTrack want the participant's sid. The check above has
    // found the publication among these participants, so owner is set after the loop.
    ParticipantPtr owner;
    for (const auto &participant : remoteParticipants()) {
        if (participant->publicationBySid(publication->sid))
            owner = participant;
    }
    auto track = m_hub.subscribe(this, publication->sid, subscribed);
    // Null is a refusal when subscribing, but says nothing when unsubscribing.
    if (subscribed && !track)
        co_return mediaFailure(MediaError::Code::PermissionDenied, u"Subscribing is not allowed"_s);
    if (subscribed)
        attachRemoteTrack(owner->sid, publication->sid, std::move(track));
    else
        detachRemoteTrack(owner->sid, publication->sid);
    co_return mediaOk();
}

QCoro::Task<MediaResult> InProcessMediaRoom::setEnabled(PublicationPtr publication, bool enabled)
{
    if (!isRemotePublication(publication))
        co_return mediaFailure(MediaError::Code::NotFound, u"Not a remote publication"_s);
    publication->enabled = enabled;
    m_hub.setEnabled(this, publication->sid, enabled);
    co_return mediaOk();
}

QCoro::Task<MediaResult> InProcessMediaRoom::sendTrackMuted(QString trackSid, bool muted)
{
    m_hub.setMuted(this, trackSid, muted);
    co_return mediaOk();
}

void InProcessMediaRoom::receiveInfo(const ParticipantInfo &info)
{
    // The sids are taken before the info is applied, to tell new publications from known ones.
    // With A known and A and B in the info, B alone is subscribed; A is left as it is, even if it
    // was unsubscribed earlier.
    const auto before = participantBySid(info.sid);
    QSet<QString> known;
    if (before) {
        for (const auto &publication : before->publications)
            known.insert(publication->sid);
    }
    applyParticipantInfo(info);
    if (!connectOptions().autoSubscribe)
        return;
    const auto after = participantBySid(info.sid);
    if (!after || after->isLocal)
        return;
    for (const auto &publication : after->publications) {
        // This method is no coroutine and cannot wait, so the task is let go and its result
        // dropped.
        if (!known.contains(publication->sid))
            detach(setSubscribed(publication, true), u"InProcessMediaRoom: subscribing"_s);
    }
}

void InProcessMediaRoom::receiveServerMute(const QString &trackSid, bool muted)
{
    applyServerMute(trackSid, muted);
}

void InProcessMediaRoom::receiveLeft(const QString &participantSid)
{
    applyParticipantLeft(participantSid);
}

void InProcessMediaRoom::receiveRoomMetadata(const QString &metadata)
{
    applyRoomMetadata(metadata);
}

void InProcessMediaRoom::receiveSpeakers(const QList<SpeakerInfo> &speakers)
{
    applySpeakers(speakers);
}

void InProcessMediaRoom::receiveQuality(const QString &participantSid, ConnectionQuality quality)
{
    applyConnectionQuality(participantSid, quality);
}

void InProcessMediaRoom::receiveData(const QByteArray &payload, const std::optional<QString> &topic,
                                     bool reliable, const QStringList &destinations,
                                     const QString &senderIdentity)
{
    deliverData(payload, topic, reliable, destinations, senderIdentity);
}

// The same end as in disconnect, without telling the hub, from which the removal comes.
void InProcessMediaRoom::receiveRemoved(DisconnectReason reason)
{
    releaseLocalTracks();
    finish(reason);
}

void InProcessMediaRoom::receiveDropped()
{
    startReconnecting();
    reportReconnectAttempt(1);
    // The link comes back on a later turn of the event loop, so observers get to see the
    // reconnecting state in between. With the room as context, the timer's call is cancelled if
    // the room is deleted first.
    QTimer::singleShot(0, this, [this] { finishReconnecting(); });
}

} // namespace kelvara::platform::media
