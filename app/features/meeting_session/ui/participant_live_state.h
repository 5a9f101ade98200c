#pragma once

#include "features/meeting_session/domain/room_signal.h"
#include "models/records/participant_meta.h"
#include "platform/media/media_types.h"
#include "platform/media/participant.h"

#include <QObject>
#include <QPointer>

namespace kelvara::platform::media {
class MediaRoom;
}

namespace kelvara::room {

// One participant as its room's events keep it: speaking, connection quality, metadata and
// which of its sources are on. Each value tells when it changed, so a view redraws only what
// depends on it.
class ParticipantLiveState final : public QObject {
    Q_OBJECT
public:
    explicit ParticipantLiveState(QObject *parent = nullptr);

    // Starts over from the participant's values and the given metadata, then follows the
    // meeting session's signals about that participant of the room (by identity, so a rejoin
    // is followed too).
    void follow(platform::media::MediaRoom *room, platform::media::ParticipantPtr participant,
                models::ParticipantMeta meta);

    [[nodiscard]] const platform::media::ParticipantPtr &participant() const
    {
        return m_participant;
    }
    [[nodiscard]] bool speaking() const { return m_speaking; }
    [[nodiscard]] platform::media::ConnectionQuality quality() const { return m_quality; }
    [[nodiscard]] const models::ParticipantMeta &meta() const { return m_meta; }
    [[nodiscard]] bool microphoneOn() const { return m_microphoneOn; }
    [[nodiscard]] bool cameraOn() const { return m_cameraOn; }
    [[nodiscard]] bool screenShareOn() const { return m_screenShareOn; }

Q_SIGNALS:
    void speakingChanged();
    void qualityChanged();
    void metaChanged();
    void sourcesChanged();
    // A video publication came, went, was muted or got its track: the shown video may differ.
    void videoChanged();

private:
    void handle(const RoomSignal &roomSignal);
    [[nodiscard]] bool isOurs(const platform::media::ParticipantPtr &participant) const;
    void readSpeaking();
    void readMetadata(const std::optional<models::ParticipantMeta> &meta);
    void readSources();

    QPointer<platform::media::MediaRoom> m_room;
    QPointer<QObject> m_feed;
    QMetaObject::Connection m_events;
    platform::media::ParticipantPtr m_participant;
    QString m_identity;
    bool m_speaking = false;
    platform::media::ConnectionQuality m_quality = platform::media::ConnectionQuality::Unknown;
    models::ParticipantMeta m_meta;
    bool m_microphoneOn = false;
    bool m_cameraOn = false;
    bool m_screenShareOn = false;
};

} // namespace kelvara::room
