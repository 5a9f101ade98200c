#pragma once

#include "base/values/fields.h"
#include "platform/media/participant.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <variant>

namespace kelvara::platform::media {

// A data message as received. senderIdentity is empty only when the server sent it; sender is
// that participant when the room lists it (null for the server and for senders it does not know).
struct DataMessage {
    QByteArray payload;
    std::optional<QString> topic;
    bool reliable = true;
    QStringList destinationIdentities; // empty: everyone
    ParticipantPtr sender;
    QString senderIdentity;
};
KELVARA_FIELDS(DataMessage, sender, topic, payload, reliable, destinationIdentities,
               senderIdentity);

struct RoomConnected {};
KELVARA_FIELDS(RoomConnected);
struct RoomReconnecting {};
KELVARA_FIELDS(RoomReconnecting);
struct ReconnectAttemptStarted {
    int attempt = 0;
    int maxAttempts = 0;
};
KELVARA_FIELDS(ReconnectAttemptStarted, attempt, maxAttempts);
struct RoomReconnected {};
KELVARA_FIELDS(RoomReconnected);
struct RoomDisconnected {
    DisconnectReason reason = DisconnectReason::Unknown;
    std::optional<MediaError> error; // set when a fault, not a choice, ended the room
};
KELVARA_FIELDS(RoomDisconnected, reason, error);
struct ParticipantConnected {
    ParticipantPtr participant;
};
KELVARA_FIELDS(ParticipantConnected, participant);
struct ParticipantDisconnected {
    ParticipantPtr participant;
};
KELVARA_FIELDS(ParticipantDisconnected, participant);
struct ParticipantMetadataChanged {
    ParticipantPtr participant;
    QString previousMetadata;
};
KELVARA_FIELDS(ParticipantMetadataChanged, participant, previousMetadata);
struct RoomMetadataChanged {
    QString metadata;
    QString previousMetadata;
};
KELVARA_FIELDS(RoomMetadataChanged, metadata, previousMetadata);
struct TrackPublished {
    ParticipantPtr participant;
    PublicationPtr publication;
};
KELVARA_FIELDS(TrackPublished, participant, publication);
struct TrackUnpublished {
    ParticipantPtr participant;
    PublicationPtr publication;
};
KELVARA_FIELDS(TrackUnpublished, participant, publication);
struct TrackSubscribed {
    ParticipantPtr participant;
    PublicationPtr publication;
};
KELVARA_FIELDS(TrackSubscribed, participant, publication);
struct TrackUnsubscribed {
    ParticipantPtr participant;
    PublicationPtr publication;
};
KELVARA_FIELDS(TrackUnsubscribed, participant, publication);
struct TrackMuted {
    ParticipantPtr participant;
    PublicationPtr publication;
};
KELVARA_FIELDS(TrackMuted, participant, publication);
struct TrackUnmuted {
    ParticipantPtr participant;
    PublicationPtr publication;
};
KELVARA_FIELDS(TrackUnmuted, participant, publication);
struct LocalTrackPublished {
    ParticipantPtr participant;
    PublicationPtr publication;
};
KELVARA_FIELDS(LocalTrackPublished, participant, publication);
struct LocalTrackUnpublished {
    ParticipantPtr participant;
    PublicationPtr publication;
};
KELVARA_FIELDS(LocalTrackUnpublished, participant, publication);
struct ActiveSpeakersChanged {
    QList<ParticipantPtr> speakers; // loudest first
};
KELVARA_FIELDS(ActiveSpeakersChanged, speakers);
struct ConnectionQualityChanged {
    ParticipantPtr participant;
    ConnectionQuality quality = ConnectionQuality::Unknown;
};
KELVARA_FIELDS(ConnectionQualityChanged, participant, quality);
struct DataReceived {
    DataMessage message;
};
KELVARA_FIELDS(DataReceived, message);

using RoomEvent =
    std::variant<RoomConnected, RoomReconnecting, ReconnectAttemptStarted, RoomReconnected,
                 RoomDisconnected, ParticipantConnected, ParticipantDisconnected,
                 ParticipantMetadataChanged, RoomMetadataChanged, TrackPublished, TrackUnpublished,
                 TrackSubscribed, TrackUnsubscribed, TrackMuted, TrackUnmuted, LocalTrackPublished,
                 LocalTrackUnpublished, ActiveSpeakersChanged, ConnectionQualityChanged,
                 DataReceived>;

} // namespace kelvara::platform::media

Q_DECLARE_METATYPE(kelvara::platform::media::RoomEvent)
