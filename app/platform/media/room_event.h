#pragma once

#include "platform/media/participant.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <variant>

namespace kelvara::platform::media {

// A data message as received. The sender is absent when the server sent it.
struct DataMessage {
    QByteArray payload;
    std::optional<QString> topic;
    bool reliable = true;
    QStringList destinationIdentities; // empty: everyone
    ParticipantPtr sender;
};

struct RoomConnected {};
struct RoomReconnecting {};
struct ReconnectAttemptStarted {
    int attempt = 0;
    int maxAttempts = 0;
};
struct RoomReconnected {};
struct RoomDisconnected {
    DisconnectReason reason = DisconnectReason::Unknown;
    std::optional<MediaError> error; // set when a fault, not a choice, ended the room
};
struct ParticipantConnected {
    ParticipantPtr participant;
};
struct ParticipantDisconnected {
    ParticipantPtr participant;
};
struct ParticipantMetadataChanged {
    ParticipantPtr participant;
    QString previousMetadata;
};
struct RoomMetadataChanged {
    QString metadata;
    QString previousMetadata;
};
struct TrackPublished {
    ParticipantPtr participant;
    PublicationPtr publication;
};
struct TrackUnpublished {
    ParticipantPtr participant;
    PublicationPtr publication;
};
struct TrackSubscribed {
    ParticipantPtr participant;
    PublicationPtr publication;
};
struct TrackUnsubscribed {
    ParticipantPtr participant;
    PublicationPtr publication;
};
struct TrackMuted {
    ParticipantPtr participant;
    PublicationPtr publication;
};
struct TrackUnmuted {
    ParticipantPtr participant;
    PublicationPtr publication;
};
struct LocalTrackPublished {
    ParticipantPtr participant;
    PublicationPtr publication;
};
struct LocalTrackUnpublished {
    ParticipantPtr participant;
    PublicationPtr publication;
};
struct ActiveSpeakersChanged {
    QList<ParticipantPtr> speakers; // loudest first
};
struct ConnectionQualityChanged {
    ParticipantPtr participant;
    ConnectionQuality quality = ConnectionQuality::Unknown;
};
struct DataReceived {
    DataMessage message;
};

using RoomEvent =
    std::variant<RoomConnected, RoomReconnecting, ReconnectAttemptStarted, RoomReconnected,
                 RoomDisconnected, ParticipantConnected, ParticipantDisconnected,
                 ParticipantMetadataChanged, RoomMetadataChanged, TrackPublished, TrackUnpublished,
                 TrackSubscribed, TrackUnsubscribed, TrackMuted, TrackUnmuted, LocalTrackPublished,
                 LocalTrackUnpublished, ActiveSpeakersChanged, ConnectionQualityChanged,
                 DataReceived>;

// One line for logs, e.g. "TrackMuted(participant: ann, track: TR_1, source: camera)".
// Payloads are given by size only.
QString toText(const RoomEvent &event);

} // namespace kelvara::platform::media

Q_DECLARE_METATYPE(kelvara::platform::media::RoomEvent)
