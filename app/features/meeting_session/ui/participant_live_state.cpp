/*
 * Mirrors one participant's state and emits a signal when a value really differs. follow() loads
 * the starting values and connects to the room; from then on handle() sorts the room's events and
 * passes them to the read methods, which compare with the stored members before they emit. Events
 * are matched by identity, not by object, and the stored participant is replaced by the one an
 * event brings.
 */
#include "features/meeting_session/ui/participant_live_state.h"

#include "features/meeting_session/domain/wire/room_codec.h"
#include "platform/media/media_room.h"

#include <QLoggingCategory>

namespace kelvara::room {
namespace {

namespace media = platform::media;

Q_LOGGING_CATEGORY(lcTile, "kelvara.room.tile")

// The participant a track event is about and its publication; none for other events.
struct TrackChange {
    media::ParticipantPtr participant;
    media::PublicationPtr publication;
};

// Reduces eight kinds of track event to one pair, so handle() needs a single branch for them.
// Local publications are included, which lets the user's own state follow as well.
std::optional<TrackChange> trackChangeOf(const media::RoomEvent &event)
{
    return std::visit(
        [](const auto &e) -> std::optional<TrackChange> {
            using E = std::decay_t<decltype(e)>;
            // The test has to be if constexpr: event types without participant or publication
            // would not compile in the first branch.
            if constexpr (std::is_same_v<E, media::TrackPublished> ||
                          std::is_same_v<E, media::TrackUnpublished> ||
                          std::is_same_v<E, media::TrackSubscribed> ||
                          std::is_same_v<E, media::TrackUnsubscribed> ||
                          std::is_same_v<E, media::TrackMuted> ||
                          std::is_same_v<E, media::TrackUnmuted> ||
                          std::is_same_v<E, media::LocalTrackPublished> ||
                          std::is_same_v<E, media::LocalTrackUnpublished>)
                return TrackChange{e.participant, e.publication};
            else
                return std::nullopt;
        },
        event);
}

} // namespace

ParticipantLiveState::ParticipantLiveState(QObject *parent)
    : QObject(parent)
{
}

void ParticipantLiveState::follow(media::MediaRoom *room, media::ParticipantPtr participant,
                                  models::ParticipantMeta meta)
{
    // With the same room the connection is kept. With another one the old connection goes first,
    // or events of both rooms would reach handle(); a null room just disconnects.
    if (room != m_room) {
        QObject::disconnect(m_events);
        m_room = room;
        if (room)
            m_events = connect(room, &media::MediaRoom::eventOccurred, this,
                               [this](const media::RoomEvent &event) { handle(event); });
    }
    // Another participant object may bring another name even with the same metadata.
    const bool another = participant != m_participant;
    // Participant and identity are in place before the first signal, so a slot that asks for
    // participant() gets the new one.
    m_participant = std::move(participant);
    m_identity = m_participant ? m_participant->identity : QString();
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
    // An empty identity matches nobody, so nothing is taken as ours while no participant is
    // followed.
    return participant && !m_identity.isEmpty() && participant->identity == m_identity;
}

void ParticipantLiveState::handle(const media::RoomEvent &event)
{
    // The room has set every participant's speaking flag before it tells.
    if (std::holds_alternative<media::ActiveSpeakersChanged>(event)) {
        readSpeaking();
        return;
    }
    if (const auto *quality = std::get_if<media::ConnectionQualityChanged>(&event)) {
        // The value comes from the event itself, and a repeat of the known quality stays silent.
        if (isOurs(quality->participant) && quality->quality != m_quality) {
            m_quality = quality->quality;
            Q_EMIT qualityChanged();
        }
        return;
    }
    if (const auto *metadata = std::get_if<media::ParticipantMetadataChanged>(&event)) {
        if (isOurs(metadata->participant)) {
            m_participant = metadata->participant;
            readMetadata();
        }
        return;
    }
    const auto change = trackChangeOf(event);
    if (!change || !isOurs(change->participant))
        return;
    // The event's object may be a new one after a rejoin, so it is stored before readSources()
    // asks it.
    m_participant = change->participant;
    readSources();
    if (change->publication && change->publication->kind == media::TrackKind::Video)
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

// Needs a non-null m_participant; handle() stores the event's participant just before the call.
void ParticipantLiveState::readMetadata()
{
    auto decoded = readParticipantMeta(m_participant->metadata);
    // Unreadable metadata leaves the last good one on screen.
    if (!decoded) {
        qCWarning(lcTile) << "Participant tile: metadata of" << m_identity << "not read";
        return;
    }
    if (*decoded == m_meta)
        return;
    m_meta = std::move(*decoded);
    Q_EMIT metaChanged();
}

void ParticipantLiveState::readSources()
{
    const bool microphone =
        m_participant && m_participant->isSourceEnabled(media::TrackSource::Microphone);
    const bool camera = m_participant && m_participant->isSourceEnabled(media::TrackSource::Camera);
    const bool screen =
        m_participant && m_participant->isSourceEnabled(media::TrackSource::ScreenShareVideo);
    // The three sources share one signal, and they are stored together before it, so a slot sees a
    // consistent set.
    if (microphone == m_microphoneOn && camera == m_cameraOn && screen == m_screenShareOn)
        return;
    m_microphoneOn = microphone;
    m_cameraOn = camera;
    m_screenShareOn = screen;
    Q_EMIT sourcesChanged();
}

} // namespace kelvara::room
