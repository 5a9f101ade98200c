#include "platform/media/media_room.h"

#include "base/state/detach.h"
#include "platform/media/media_engine.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

namespace {

PublicationPtr publicationOf(const TrackInfo &info)
{
    auto publication = std::make_shared<TrackPublication>();
    publication->sid = info.sid;
    publication->name = info.name;
    publication->kind = info.kind;
    publication->source = info.source;
    publication->muted = info.muted;
    publication->dimensions = info.dimensions;
    return publication;
}

const TrackInfo *findTrack(const QList<TrackInfo> &tracks, const QString &sid)
{
    const auto it = std::ranges::find(tracks, sid, &TrackInfo::sid);
    return it == tracks.end() ? nullptr : &*it;
}

} // namespace

MediaRoom::MediaRoom(MediaEngine &engine, RoomOptions options, QObject *parent)
    : QObject(parent)
    , m_engine(&engine)
    , m_options(std::move(options))
{
}

MediaRoom::~MediaRoom() = default;

ParticipantPtr MediaRoom::participantBySid(const QString &sid) const
{
    if (m_local && m_local->sid == sid)
        return m_local;
    return remoteBySid(sid);
}

ParticipantPtr MediaRoom::participantByIdentity(const QString &identity) const
{
    if (m_local && m_local->identity == identity)
        return m_local;
    const auto it = std::ranges::find(m_remotes, identity, &Participant::identity);
    return it == m_remotes.end() ? nullptr : *it;
}

ParticipantPtr MediaRoom::remoteBySid(const QString &sid) const
{
    const auto it = std::ranges::find(m_remotes, sid, &Participant::sid);
    return it == m_remotes.end() ? nullptr : *it;
}

void MediaRoom::setDefaultCameraDevice(const QString &deviceId)
{
    m_options.defaultCameraCapture.deviceId = deviceId;
}

void MediaRoom::setDefaultAudioInputDevice(const QString &deviceId)
{
    m_options.defaultAudioCapture.deviceId = deviceId;
}

QCoro::Task<MediaResult> MediaRoom::setAudioOutputDevice(MediaDevice device)
{
    m_options.defaultAudioOutput.deviceId = device.deviceId;
    co_return mediaOk();
}

QCoro::Task<MediaResult> MediaRoom::setMicrophoneEnabled(bool enabled)
{
    return setSourceEnabled(TrackSource::Microphone, enabled, m_options.defaultAudioCapture);
}

QCoro::Task<MediaResult> MediaRoom::setCameraEnabled(bool enabled)
{
    return setSourceEnabled(TrackSource::Camera, enabled, m_options.defaultCameraCapture);
}

QCoro::Task<MediaResult>
MediaRoom::setScreenShareEnabled(bool enabled,
                                 const std::optional<ScreenShareCaptureOptions> &options)
{
    return setSourceEnabled(TrackSource::ScreenShareVideo, enabled,
                            options.value_or(m_options.defaultScreenShareCapture));
}

QCoro::Task<MediaResult> MediaRoom::setSourceEnabled(TrackSource source, bool enabled,
                                                     CaptureOptions captureOptions)
{
    if (m_state != ConnectionState::Connected || !m_local)
        co_return mediaFailure(MediaError::Code::NotConnected, u"The room is not connected"_s);
    if (const auto publication = m_local->publicationBySource(source)) {
        // A screen share that is switched off ends; cameras and microphones mute.
        if (source == TrackSource::ScreenShareVideo && !enabled)
            co_return co_await unpublishTrack(publication->sid);
        if (publication->muted == !enabled)
            co_return mediaOk();
        co_return co_await setLocalTrackMuted(publication, !enabled);
    }
    if (!enabled)
        co_return mediaOk();
    if (!m_engine)
        co_return mediaFailure(MediaError::Code::Closed, u"The media engine is gone"_s);
    QPointer<MediaRoom> self(this);
    MediaResultOf<Shared<LocalTrack>> track =
        mediaFailure(MediaError::Code::InvalidArgument, u"Unknown track source"_s);
    if (source == TrackSource::Microphone)
        track =
            co_await m_engine->createMicrophoneTrack(std::get<AudioCaptureOptions>(captureOptions));
    else if (source == TrackSource::Camera)
        track =
            co_await m_engine->createCameraTrack(std::get<CameraCaptureOptions>(captureOptions));
    else if (source == TrackSource::ScreenShareVideo)
        track = co_await m_engine->createScreenShareTrack(
            std::get<ScreenShareCaptureOptions>(captureOptions));
    if (!track)
        co_return std::unexpected(track.error());
    if (!self) {
        (*track)->stop();
        co_return mediaFailure(MediaError::Code::Closed, u"The room is gone"_s);
    }
    PublishOptions publish;
    publish.source = source;
    publish.name = trackSourceName(source);
    publish.video = m_options.defaultVideoPublish;
    publish.audio = m_options.defaultAudioPublish;
    const auto published = co_await publishTrack(*track, publish);
    if (!published) {
        (*track)->stop();
        co_return std::unexpected(published.error());
    }
    co_return mediaOk();
}

QCoro::Task<MediaResult> MediaRoom::setLocalTrackMuted(PublicationPtr publication, bool muted)
{
    const auto track =
        publication ? std::dynamic_pointer_cast<LocalTrack>(publication->track) : nullptr;
    if (!track || !m_local || !m_local->publicationBySid(publication->sid))
        co_return mediaFailure(MediaError::Code::NotFound, u"No such local publication"_s);
    QPointer<MediaRoom> self(this);
    if (const auto result = co_await track->setMuted(muted); !result)
        co_return result;
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The room is gone"_s);
    if (publication->muted == muted)
        co_return mediaOk();
    publication->muted = muted;
    if (muted)
        emitEvent(TrackMuted{m_local, publication});
    else
        emitEvent(TrackUnmuted{m_local, publication});
    co_return co_await sendTrackMuted(publication->sid, muted);
}

void MediaRoom::emitEvent(const RoomEvent &event)
{
    Q_EMIT eventOccurred(event);
}

void MediaRoom::beginConnecting()
{
    m_state = ConnectionState::Connecting;
    m_reason.reset();
    m_reconnectAttempt = 0;
}

void MediaRoom::applyJoin(const QString &roomName, const QString &roomSid,
                          const QString &roomMetadata, const ParticipantInfo &local,
                          const QList<ParticipantInfo> &others)
{
    m_name = roomName;
    m_sid = roomSid;
    m_metadata = roomMetadata;
    m_local = std::make_shared<Participant>();
    m_local->isLocal = true;
    m_local->sid = local.sid;
    m_local->identity = local.identity;
    m_local->name = local.name;
    m_local->metadata = local.metadata;
    m_local->joinedAt = local.joinedAt;
    m_remotes.clear();
    m_speakers.clear();
    m_state = ConnectionState::Connected;
    // Those already present are part of the room, not arrivals.
    for (const auto &info : others) {
        auto participant = std::make_shared<Participant>();
        participant->sid = info.sid;
        participant->identity = info.identity;
        participant->name = info.name;
        participant->metadata = info.metadata;
        participant->joinedAt = info.joinedAt;
        for (const auto &track : info.tracks)
            participant->publications.append(publicationOf(track));
        m_remotes.append(participant);
    }
    emitEvent(RoomConnected{});
}

void MediaRoom::applyRoomMetadata(const QString &metadata)
{
    if (metadata == m_metadata)
        return;
    const QString previous = std::exchange(m_metadata, metadata);
    emitEvent(RoomMetadataChanged{metadata, previous});
}

void MediaRoom::applyParticipantInfo(const ParticipantInfo &info)
{
    if (m_local && info.sid == m_local->sid)
        return applyLocalInfo(info);
    auto participant = remoteBySid(info.sid);
    if (!participant) {
        participant = std::make_shared<Participant>();
        participant->sid = info.sid;
        participant->identity = info.identity;
        participant->name = info.name;
        participant->metadata = info.metadata;
        participant->joinedAt = info.joinedAt;
        m_remotes.append(participant);
        emitEvent(ParticipantConnected{participant});
    } else {
        participant->name = info.name;
        if (info.joinedAt != 0)
            participant->joinedAt = info.joinedAt;
        if (participant->metadata != info.metadata) {
            const QString previous = std::exchange(participant->metadata, info.metadata);
            emitEvent(ParticipantMetadataChanged{participant, previous});
        }
    }
    const auto known = participant->publications;
    for (const auto &publication : known) {
        if (findTrack(info.tracks, publication->sid))
            continue;
        if (publication->subscribed)
            detachRemoteTrack(participant->sid, publication->sid);
        participant->publications.removeOne(publication);
        emitEvent(TrackUnpublished{participant, publication});
    }
    for (const auto &track : info.tracks) {
        const auto publication = participant->publicationBySid(track.sid);
        if (!publication) {
            const auto added = publicationOf(track);
            participant->publications.append(added);
            emitEvent(TrackPublished{participant, added});
            continue;
        }
        publication->dimensions = track.dimensions;
        if (publication->muted != track.muted) {
            publication->muted = track.muted;
            if (publication->track)
                publication->track->markMuted(track.muted);
            if (track.muted)
                emitEvent(TrackMuted{participant, publication});
            else
                emitEvent(TrackUnmuted{participant, publication});
        }
    }
}

void MediaRoom::applyLocalInfo(const ParticipantInfo &info)
{
    if (!m_local)
        return;
    m_local->name = info.name;
    if (m_local->metadata != info.metadata) {
        const QString previous = std::exchange(m_local->metadata, info.metadata);
        emitEvent(ParticipantMetadataChanged{m_local, previous});
    }
}

void MediaRoom::applyServerMute(const QString &trackSid, bool muted)
{
    const auto publication = m_local ? m_local->publicationBySid(trackSid) : nullptr;
    if (!publication || !muted || publication->muted)
        return;
    publication->muted = true;
    if (const auto local = std::dynamic_pointer_cast<LocalTrack>(publication->track))
        // Not awaited: the server has the say.
        detach(local->setMuted(true), u"MediaRoom: muting a track for the server"_s);
    emitEvent(TrackMuted{m_local, publication});
}

void MediaRoom::rebindLocalParticipant(const ParticipantInfo &info)
{
    if (!m_local)
        return;
    m_local->sid = info.sid;
    m_local->identity = info.identity;
    m_local->name = info.name;
    m_local->metadata = info.metadata;
}

void MediaRoom::applyParticipantLeft(const QString &participantSid)
{
    const auto participant = remoteBySid(participantSid);
    if (!participant)
        return;
    for (const auto &publication : participant->publications) {
        if (publication->subscribed)
            detachRemoteTrack(participant->sid, publication->sid);
        emitEvent(TrackUnpublished{participant, publication});
    }
    participant->publications.clear();
    m_remotes.removeOne(participant);
    m_speakers.removeOne(participant);
    emitEvent(ParticipantDisconnected{participant});
}

void MediaRoom::applySpeakers(const QList<SpeakerInfo> &speakers)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const auto &speaker : speakers) {
        const auto participant = participantBySid(speaker.sid);
        if (!participant)
            continue;
        participant->speaking = speaker.active;
        participant->audioLevel = speaker.active ? speaker.level : 0.0f;
        if (speaker.active)
            participant->lastSpokeAt = now;
    }
    QList<ParticipantPtr> active;
    if (m_local && m_local->speaking)
        active.append(m_local);
    for (const auto &participant : m_remotes) {
        if (participant->speaking)
            active.append(participant);
    }
    std::ranges::stable_sort(active, std::greater{}, &Participant::audioLevel);
    m_speakers = active;
    emitEvent(ActiveSpeakersChanged{active});
}

void MediaRoom::applyConnectionQuality(const QString &participantSid, ConnectionQuality quality)
{
    const auto participant = participantBySid(participantSid);
    if (!participant || participant->connectionQuality == quality)
        return;
    participant->connectionQuality = quality;
    emitEvent(ConnectionQualityChanged{participant, quality});
}

void MediaRoom::attachRemoteTrack(const QString &participantSid, const QString &trackSid,
                                  std::shared_ptr<MediaTrack> track)
{
    const auto participant = remoteBySid(participantSid);
    const auto publication = participant ? participant->publicationBySid(trackSid) : nullptr;
    if (!publication || !track)
        return;
    track->assignSid(trackSid);
    track->markMuted(publication->muted);
    publication->track = std::move(track);
    publication->subscribed = true;
    emitEvent(TrackSubscribed{participant, publication});
}

void MediaRoom::detachRemoteTrack(const QString &participantSid, const QString &trackSid)
{
    const auto participant = remoteBySid(participantSid);
    const auto publication = participant ? participant->publicationBySid(trackSid) : nullptr;
    if (!publication || !publication->subscribed)
        return;
    publication->subscribed = false;
    publication->track.reset();
    emitEvent(TrackUnsubscribed{participant, publication});
}

void MediaRoom::deliverData(QByteArray payload, std::optional<QString> topic, bool reliable,
                            QStringList destinations, const QString &senderIdentity)
{
    DataMessage message;
    message.payload = std::move(payload);
    message.topic = std::move(topic);
    message.reliable = reliable;
    message.destinationIdentities = std::move(destinations);
    message.senderIdentity = senderIdentity;
    if (!senderIdentity.isEmpty()) {
        const auto it = std::ranges::find(m_remotes, senderIdentity, &Participant::identity);
        if (it != m_remotes.end())
            message.sender = *it;
    }
    emitEvent(DataReceived{std::move(message)});
}

void MediaRoom::addLocalPublication(const PublicationPtr &publication)
{
    if (!m_local)
        return;
    m_local->publications.append(publication);
    emitEvent(LocalTrackPublished{m_local, publication});
}

PublicationPtr MediaRoom::removeLocalPublication(const QString &trackSid)
{
    PublicationPtr publication = m_local ? m_local->publicationBySid(trackSid) : nullptr;
    if (!publication)
        return nullptr;
    m_local->publications.removeOne(publication);
    emitEvent(LocalTrackUnpublished{m_local, publication});
    return publication;
}

void MediaRoom::startReconnecting()
{
    if (m_state != ConnectionState::Connected)
        return;
    m_state = ConnectionState::Reconnecting;
    m_reconnectAttempt = 0;
    emitEvent(RoomReconnecting{});
}

void MediaRoom::reportReconnectAttempt(int attempt)
{
    m_reconnectAttempt = attempt;
    emitEvent(ReconnectAttemptStarted{attempt, m_connectOptions.maxReconnectAttempts});
}

void MediaRoom::finishReconnecting()
{
    if (m_state != ConnectionState::Reconnecting)
        return;
    m_state = ConnectionState::Connected;
    m_reconnectAttempt = 0;
    emitEvent(RoomReconnected{});
}

void MediaRoom::finish(DisconnectReason reason, std::optional<MediaError> error)
{
    if (m_state == ConnectionState::Disconnected && m_reason)
        return;
    m_state = ConnectionState::Disconnected;
    m_reason = reason;
    m_remotes.clear();
    m_speakers.clear();
    emitEvent(RoomDisconnected{reason, std::move(error)});
}

} // namespace kelvara::platform::media
