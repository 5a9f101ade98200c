#pragma once

#include "base/failures/failure.h"
#include "base/values/fields.h"
#include "base/values/unit.h"
#include "models/records/participant_meta.h"
#include "models/records/room_meta.h"
#include "models/records/room_records.h"
#include "platform/media/media_room.h"
#include "platform/media/participant.h"
#include "platform/media/room_event.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <variant>

// The meeting's media-room wire in one place: the data-message topics with who may send them,
// the payloads read and written, and the participants' and the room's metadata texts.
namespace kelvara::room {

// The longest text read, metadata or payload; the meeting's own stay far below it.
inline constexpr qsizetype kMaxWireTextBytes = qsizetype{64} * 1024;
// A reaction is well under 200 bytes: its payload keeps the tighter cap it always had.
inline constexpr qsizetype kMaxReactionPayloadBytes = qsizetype{4} * 1024;

// The one gate of every reader: at most `cap` bytes of well-formed UTF-8, else a
// JsonFormatFailure.
[[nodiscard]] FailureOr<Unit> checkWireText(QByteArrayView bytes,
                                            qsizetype cap = kMaxWireTextBytes);

// The data-message topics; the enumerators are the wire names.
enum class RoomTopic {
    roomReaction,
    removedFromSubRoom,
    trackMuted,
    requestTurnOnDevice,
    closeSubRooms,
    record,
    joinRequestApproved,
    joinRequestRejected,
};
KELVARA_ENUM(RoomTopic, roomReaction, removedFromSubRoom, trackMuted, requestTurnOnDevice,
             closeSubRooms, record, joinRequestApproved, joinRequestRejected);

// Who may send a topic. Topics that steer this client are the server's or a moderator's:
// anyone else could forge them.
enum class TopicSender {
    anyone,
    // No sender identity, or a sender whose metadata in the room it came through holds both
    // moderator rights.
    serverOrModerator,
    // No sender identity at all.
    server,
};
KELVARA_ENUM(TopicSender, anyone, serverOrModerator, server);

[[nodiscard]] constexpr TopicSender senderOf(RoomTopic topic)
{
    switch (topic) {
    case RoomTopic::roomReaction:
        return TopicSender::anyone;
    case RoomTopic::removedFromSubRoom:
    case RoomTopic::trackMuted:
    case RoomTopic::requestTurnOnDevice:
    case RoomTopic::closeSubRooms:
    case RoomTopic::record:
        return TopicSender::serverOrModerator;
    case RoomTopic::joinRequestApproved:
    case RoomTopic::joinRequestRejected:
        return TopicSender::server;
    }
    return TopicSender::server;
}

[[nodiscard]] QString topicName(RoomTopic topic);
// None for a topic this client does not know.
[[nodiscard]] std::optional<RoomTopic> roomTopicOf(const QString &name);

// What a data message says, once read.
namespace room_message {

// A peer's reaction, named after the sending participant, not after what its payload claims.
struct Reaction {
    models::RoomReactionPayload payload;
};
KELVARA_CASE(Reaction, "RoomMessage", "roomReaction", payload);

struct RemovedFromSubRoom {};
KELVARA_CASE(RemovedFromSubRoom, "RoomMessage", "removedFromSubRoom");

// The payload is the source's name.
struct TrackMuted {
    platform::media::TrackSource source = platform::media::TrackSource::Unknown;
};
KELVARA_CASE(TrackMuted, "RoomMessage", "trackMuted", source);

// Sent to everyone: only the participant it names is asked.
struct TurnOnDeviceRequest {
    QString participantId;
};
KELVARA_CASE(TurnOnDeviceRequest, "RoomMessage", "requestTurnOnDevice", participantId);

struct SubRoomsClosed {};
KELVARA_CASE(SubRoomsClosed, "RoomMessage", "closeSubRooms");

// Taken from the server and moderators; nothing of it is read.
struct Record {};
KELVARA_CASE(Record, "RoomMessage", "record");

struct JoinRequestAnswer {
    bool approved = false;
};
KELVARA_CASE(JoinRequestAnswer, "RoomMessage", "joinRequestAnswer", approved);

} // namespace room_message

using RoomMessage =
    std::variant<room_message::Reaction, room_message::RemovedFromSubRoom, room_message::TrackMuted,
                 room_message::TurnOnDeviceRequest, room_message::SubRoomsClosed,
                 room_message::Record, room_message::JoinRequestAnswer>;

// A known topic from a sender its rule allows, with UTF-8 text of at most kMaxWireTextBytes
// that reads as that topic's payload; a JsonFormatFailure otherwise. A reaction also needs a
// sender the room lists, since it is named after it.
[[nodiscard]] FailureOr<RoomMessage> readRoomMessage(const platform::media::DataMessage &message);

// A "roomReaction" payload: one JSON object with a string displayName and a known reactionType
// other than none, of at most kMaxReactionPayloadBytes. A finite xPos is kept within [0, 1);
// any other xPos is left out, and the reaction is placed at random when shown.
[[nodiscard]] FailureOr<models::RoomReactionPayload> readReactionPayload(QByteArrayView bytes);

// A payload with the options it is published with.
struct OutgoingDataMessage {
    QByteArray payload;
    platform::media::DataPublishOptions options;
};

// Lossy, to everyone.
[[nodiscard]] OutgoingDataMessage writeReaction(const models::RoomReactionPayload &reaction);
// Reliable, only to the muted participant.
[[nodiscard]] OutgoingDataMessage writeTrackMuted(platform::media::TrackSource source,
                                                  const QString &participantId);
// Lossy, to everyone (the asked one knows itself).
[[nodiscard]] OutgoingDataMessage writeTurnOnDeviceRequest(const QString &participantId);

// The room metadata while none is known: nothing owned, nothing set, started now (startTS in
// seconds, as the server writes it).
[[nodiscard]] models::RoomMeta emptyRoomMeta();

// A participant's metadata text read into its record; no text is the empty record. A text that
// is no JSON object of the metadata's form, or fails checkWireText, is a JsonFormatFailure.
[[nodiscard]] FailureOr<models::ParticipantMeta> readParticipantMeta(const QString &text);
[[nodiscard]] FailureOr<models::ParticipantMeta>
readParticipantMeta(const platform::media::Participant &participant);

// The room's metadata text read into its record; no text is emptyRoomMeta(). Failures as for
// readParticipantMeta.
[[nodiscard]] FailureOr<models::RoomMeta> readRoomMeta(const QString &text);
[[nodiscard]] FailureOr<models::RoomMeta> readRoomMeta(const platform::media::MediaRoom &room);

// When the hand went up by a metadata text; none when the text says nothing readable of it.
[[nodiscard]] std::optional<qint64> handRaisedTimeIn(const QString &metadata);

// Whether a local metadata text lets the user in: absent when it is not a metadata object
// (no text included: the server always writes one).
[[nodiscard]] std::optional<bool> admittedByMetadata(const QString &metadata);

} // namespace kelvara::room
