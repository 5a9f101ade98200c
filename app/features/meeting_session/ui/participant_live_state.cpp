#include "features/meeting_session/ui/participant_live_state.h"

#include "features/meeting_session/state/meeting_session.h"
#include "platform/media/media_room.h"

#include <QLoggingCategory>

namespace kelvara::room {
namespace {

namespace media = platform::media;

Q_LOGGING_CATEGORY(lcTile, "kelvara.room.tile")

} // namespace

ParticipantLiveState::ParticipantLiveState(QObject *parent)
    : QObject(parent)
{
}

void ParticipantLiveState::follow(media::MediaRoom *room, media::ParticipantPtr participant,
                                  models::ParticipantMeta meta)
{
    // Another participant object may bring another name even with the same metadata.
    const bool another = participant != m_participant;
    m_participant = std::move(participant);
    const QString identity = m_participant ? m_participant->identity : QString();
    auto *session = MeetingSession::of(room);
    QObject *feed = session && !identity.isEmpty() ? session->feedOf(room, identity) : nullptr;
    if (room != m_room || identity != m_identity || feed != m_feed) {
        QObject::disconnect(m_events);
        m_room = room;
        m_feed = feed;
        if (auto *participantFeed = qobject_cast<ParticipantFeed *>(feed))
            m_events = connect(participantFeed, &ParticipantFeed::signalled, this,
                               [this](const RoomSignal &roomSignal) { handle(roomSignal); });
    }
    m_identity = identity;
    if (another || meta != m_meta) {
        m_meta = std::move(meta);
        Q_EMIT metaChanged();
    }
    readSpeaking();
    if (m_participant && m_participant->connectionQuality != m_quality) {
        m_quality = m_participant->connectionQuality;
        Q_EMIT qualityChanged();
    }
    readSources();
}

bool ParticipantLiveState::isOurs(const media::ParticipantPtr &participant) const
{
    return participant && !m_identity.isEmpty() && participant->identity == m_identity;
}

void ParticipantLiveState::handle(const RoomSignal &roomSignal)
{
    // The room has set every participant's speaking flag before it tells.
    if (std::holds_alternative<room_signal::SpeakersChanged>(roomSignal)) {
        readSpeaking();
        return;
    }
    const media::ParticipantPtr about = participantOf(roomSignal);
    if (!isOurs(about))
        return;
    if (const auto *quality = std::get_if<room_signal::QualityChanged>(&roomSignal)) {
        if (quality->quality != m_quality) {
            m_quality = quality->quality;
            Q_EMIT qualityChanged();
        }
        return;
    }
    if (const auto *updated = std::get_if<room_signal::ParticipantUpdated>(&roomSignal)) {
        m_participant = about;
        readMetadata(updated->meta);
        return;
    }
    const auto *track = std::get_if<room_signal::TrackChanged>(&roomSignal);
    if (!track)
        return;
    m_participant = about;
    readSources();
    if (track->publication && track->publication->kind == media::TrackKind::Video)
        Q_EMIT videoChanged();
}

void ParticipantLiveState::readSpeaking()
{
    const bool speaking = m_participant && m_participant->speaking;
    if (speaking == m_speaking)
        return;
    m_speaking = speaking;
    Q_EMIT speakingChanged();
}

void ParticipantLiveState::readMetadata(const std::optional<models::ParticipantMeta> &decoded)
{
    // Unreadable metadata leaves the last good one on screen.
    if (!decoded) {
        qCWarning(lcTile) << "Participant tile: metadata of" << m_identity << "not read";
        return;
    }
    if (*decoded == m_meta)
        return;
    m_meta = *decoded;
    Q_EMIT metaChanged();
}

void ParticipantLiveState::readSources()
{
    const bool microphone =
        m_participant && m_participant->isSourceEnabled(media::TrackSource::Microphone);
    const bool camera = m_participant && m_participant->isSourceEnabled(media::TrackSource::Camera);
    const bool screen =
        m_participant && m_participant->isSourceEnabled(media::TrackSource::ScreenShareVideo);
    if (microphone == m_microphoneOn && camera == m_cameraOn && screen == m_screenShareOn)
        return;
    m_microphoneOn = microphone;
    m_cameraOn = camera;
    m_screenShareOn = screen;
    Q_EMIT sourcesChanged();
}

} // namespace kelvara::room
