#pragma once

#include "base/values/fields.h"
#include "models/records/participant_meta.h"
#include "models/records/room_meta.h"
#include "models/records/room_records.h"
#include "platform/media/media_types.h"
#include "platform/media/participant.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// What the meeting session hears from its rooms, read once: each media-room event and data
// message becomes one typed signal, its metadata and payload decoded. inSubRoom tells which of
// the meeting's two rooms it came through.
namespace kelvara::room {

namespace room_signal {

// The room was joined again: everything in it is to be read anew.
struct Connected {
    bool inSubRoom = false;
};
KELVARA_CASE(Connected, "RoomSignal", "connected", inSubRoom);

struct Reconnecting {
    bool inSubRoom = false;
};
KELVARA_CASE(Reconnecting, "RoomSignal", "reconnecting", inSubRoom);

struct ReconnectAttempt {
    int attempt = 0;
    int maxAttempts = 0;
    bool inSubRoom = false;
};
KELVARA_CASE(ReconnectAttempt, "RoomSignal", "reconnectAttempt", attempt, maxAttempts, inSubRoom);

struct Reconnected {
    bool inSubRoom = false;
};
KELVARA_CASE(Reconnected, "RoomSignal", "reconnected", inSubRoom);

struct Disconnected {
    platform::media::DisconnectReason reason = platform::media::DisconnectReason::Unknown;
    bool inSubRoom = false;
};
KELVARA_CASE(Disconnected, "RoomSignal", "disconnected", reason, inSubRoom);

// meta is none when the participant's metadata does not read.
struct ParticipantJoined {
    platform::media::ParticipantPtr participant;
    std::optional<models::ParticipantMeta> meta;
    bool inSubRoom = false;
};
KELVARA_CASE(ParticipantJoined, "RoomSignal", "participantJoined", participant, meta, inSubRoom);

struct ParticipantLeft {
    platform::media::ParticipantPtr participant;
    std::optional<models::ParticipantMeta> meta;
    bool inSubRoom = false;
};
KELVARA_CASE(ParticipantLeft, "RoomSignal", "participantLeft", participant, meta, inSubRoom);

// A new metadata text; previousMeta is what the text before it said, none when unreadable.
struct ParticipantUpdated {
    platform::media::ParticipantPtr participant;
    std::optional<models::ParticipantMeta> meta;
    std::optional<models::ParticipantMeta> previousMeta;
    bool inSubRoom = false;
};
KELVARA_CASE(ParticipantUpdated, "RoomSignal", "participantUpdated", participant, meta,
             previousMeta, inSubRoom);

enum class TrackChange {
    published,
    unpublished,
    subscribed,
    unsubscribed,
    muted,
    unmuted,
    localPublished,
    localUnpublished
};
KELVARA_ENUM(TrackChange, published, unpublished, subscribed, unsubscribed, muted, unmuted,
             localPublished, localUnpublished);

struct TrackChanged {
    platform::media::ParticipantPtr participant;
    platform::media::PublicationPtr publication;
    TrackChange change = TrackChange::published;
    bool inSubRoom = false;
};
KELVARA_CASE(TrackChanged, "RoomSignal", "trackChanged", participant, publication, change,
             inSubRoom);

struct SpeakersChanged {
    QList<platform::media::ParticipantPtr> speakers; // loudest first
    bool inSubRoom = false;
};
KELVARA_CASE(SpeakersChanged, "RoomSignal", "speakersChanged", speakers, inSubRoom);

struct QualityChanged {
    platform::media::ParticipantPtr participant;
    platform::media::ConnectionQuality quality = platform::media::ConnectionQuality::Unknown;
    bool inSubRoom = false;
};
KELVARA_CASE(QualityChanged, "RoomSignal", "qualityChanged", participant, quality, inSubRoom);

// A room's new metadata; a text that does not read gives no signal.
struct RoomMetaChanged {
    models::RoomMeta meta;
    bool inSubRoom = false;
};
KELVARA_CASE(RoomMetaChanged, "RoomSignal", "roomMetaChanged", meta, inSubRoom);

// A peer's reaction, named after its sender.
struct ReactionReceived {
    models::RoomReactionEntity reaction;
    bool inSubRoom = false;
};
KELVARA_CASE(ReactionReceived, "RoomSignal", "reactionReceived", reaction, inSubRoom);

// The server took us out of the sub-room.
struct RemovedFromSubRoom {
    bool inSubRoom = false;
};
KELVARA_CASE(RemovedFromSubRoom, "RoomSignal", "removedFromSubRoom", inSubRoom);

// A moderator turned one of our sources off.
struct DeviceTurnedOff {
    platform::media::TrackSource source = platform::media::TrackSource::Unknown;
    bool inSubRoom = false;
};
KELVARA_CASE(DeviceTurnedOff, "RoomSignal", "deviceTurnedOff", source, inSubRoom);

// A moderator asks a participant to turn the microphone on; participantId names whom.
struct TurnOnDeviceAsked {
    QString participantId;
    bool inSubRoom = false;
};
KELVARA_CASE(TurnOnDeviceAsked, "RoomSignal", "turnOnDeviceAsked", participantId, inSubRoom);

struct SubRoomsClosed {
    bool inSubRoom = false;
};
KELVARA_CASE(SubRoomsClosed, "RoomSignal", "subRoomsClosed", inSubRoom);

// The host's answer to our join request.
struct JoinRequestAnswered {
    bool approved = false;
    bool inSubRoom = false;
};
KELVARA_CASE(JoinRequestAnswered, "RoomSignal", "joinRequestAnswered", approved, inSubRoom);

} // namespace room_signal

using RoomSignal = std::variant<
    room_signal::Connected, room_signal::Reconnecting, room_signal::ReconnectAttempt,
    room_signal::Reconnected, room_signal::Disconnected, room_signal::ParticipantJoined,
    room_signal::ParticipantLeft, room_signal::ParticipantUpdated, room_signal::TrackChanged,
    room_signal::SpeakersChanged, room_signal::QualityChanged, room_signal::RoomMetaChanged,
    room_signal::ReactionReceived, room_signal::RemovedFromSubRoom, room_signal::DeviceTurnedOff,
    room_signal::TurnOnDeviceAsked, room_signal::SubRoomsClosed, room_signal::JoinRequestAnswered>;

// Whether a signal came through the sub-room.
[[nodiscard]] inline bool isFromSubRoom(const RoomSignal &signal)
{
    return std::visit([](const auto &s) { return s.inSubRoom; }, signal);
}

// The participant a signal is about; none for the room's own signals.
[[nodiscard]] platform::media::ParticipantPtr participantOf(const RoomSignal &signal);

} // namespace kelvara::room

Q_DECLARE_METATYPE(kelvara::room::RoomSignal)
