/*
 * Translates between the room's data messages or metadata texts and typed values, in both
 * directions. An incoming message passes through readRoomMessage, which settles the topic, the
 * size and encoding, and the sender's right to that topic before it looks at what the payload
 * says. The writers go the other way and share outgoing, which sets the topic and the delivery
 * mode. Moderator rights and display names are taken from the sender's metadata, so message
 * reading depends on the metadata readers further down. Bad input is reported as a
 * JsonFormatFailure or passed on as the failure of the reader that met it.
 */
#include "features/meeting_session/domain/wire/room_codec.h"

#include "base/time/wall_clock.h"
#include "base/values/json_form.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"

#include <QLoggingCategory>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::room {

namespace {

// The threshold is info, so the debug lines with metadata texts stay silent until a logging rule
// turns them on.
Q_LOGGING_CATEGORY(lcRoomMeta, "kelvara.room.meta", QtInfoMsg)

namespace media = platform::media;
using models::ReactionType;

std::unexpected<Failure> wireFailure(const QString &message)
{
    return failureOf(JsonFormatFailure{{}, message, {}});
}

// A reaction's xPos as peers send it: a finite number, or nothing usable, which is no failure.
struct ReactionPosition {
    std::optional<double> x;
};

// The position has a reader of its own so that a bad xPos, such as a string, costs just the
// position and not the whole reaction. Numbers are clamped into [0, 1): 1.5 becomes the largest
// double below 1, and -3 becomes 0.
FailureOr<ReactionPosition> kelvaraFromJson(values::Tag<ReactionPosition>, const Json &json)
{
    if (!json.is_number() || !std::isfinite(json.get<double>()))
        return ReactionPosition{};
    return ReactionPosition{std::clamp(json.get<double>(), 0.0, std::nextafter(1.0, 0.0))};
}

struct ReactionWire {
    QString displayName;
    ReactionType reactionType = ReactionType::none;
    ReactionPosition xPos;
};
KELVARA_FIELDS(ReactionWire, displayName, reactionType, xPos);
KELVARA_JSON_DEFAULTS(ReactionWire, xPos);

struct TurnOnDevicePayload {
    QString participantId;
};
KELVARA_FIELDS(TurnOnDevicePayload, participantId);

// Size and encoding are checked before the parser sees the bytes, and the caller picks the cap
// that suits the kind of text.
template <class T> FailureOr<T> readWireJson(QByteArrayView bytes, qsizetype cap)
{
    if (const auto fits = checkWireText(bytes, cap); !fits)
        return failureOf(fits.error());
    return readJsonText<T>(bytes);
}

template <class T> FailureOr<T> readMetadataText(const QString &text)
{
    // The cap applies to UTF-8 bytes and not to QString characters. The temporary byte array lives
    // until the call returns, which is as long as the view on it is needed.
    return readWireJson<T>(text.toUtf8(), kMaxWireTextBytes);
}

// Decides whether the sender may use a topic under its rule. An empty senderIdentity stands for
// the server, so it passes every rule.
bool maySend(TopicSender rule, const media::DataMessage &message)
{
    switch (rule) {
    case TopicSender::anyone:
        return true;
    case TopicSender::serverOrModerator: {
        if (message.senderIdentity.isEmpty())
            return true;
        // An identity without a participant object leaves no metadata to read a role from, so the
        // message is refused.
        if (!message.sender)
            return false;
        const auto meta = readParticipantMeta(*message.sender);
        // Metadata that cannot be read counts as not being a moderator.
        return meta && isModerator(*meta);
    }
    case TopicSender::server:
        return message.senderIdentity.isEmpty();
    }
    return false;
}

// Builds a reaction whose name comes from the sender and not from the payload, so a peer cannot
// appear under another name by writing it into displayName.
FailureOr<RoomMessage> readReaction(const media::DataMessage &message)
{
    if (!message.sender)
        return wireFailure(u"Reaction from an unknown sender"_s);
    auto payload = readReactionPayload(message.payload);
    if (!payload)
        return failureOf(payload.error());
    // Unreadable metadata does not fail the reaction. It leaves ownName empty, and the
    // participant's media name is used: metadata naming "Ann" gives "Ann", and an empty or
    // unreadable one gives sender->name.
    const auto meta = readParticipantMeta(*message.sender);
    const QString ownName = meta ? meta->displayName : QString();
    payload->displayName = ownName.isEmpty() ? message.sender->name : ownName;
    return room_message::Reaction{std::move(*payload)};
}

// Leaves the list of destinations untouched; a writer that addresses one participant sets it
// afterwards.
OutgoingDataMessage outgoing(RoomTopic topic, QByteArray payload, bool reliable)
{
    OutgoingDataMessage message{std::move(payload), {}};
    message.options.topic = topicName(topic);
    message.options.reliable = reliable;
    return message;
}

} // namespace

FailureOr<Unit> checkWireText(QByteArrayView bytes, qsizetype cap)
{
    // Length comes first, so that an overlong text is refused without being decoded.
    if (bytes.size() > cap)
        return wireFailure(u"Text of %1 bytes is longer than %2"_s.arg(bytes.size()).arg(cap));
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would hold it
    // back and wait for more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The QString type matters: the decoder returns a proxy that converts when it is assigned to a
    // string. With auto, hasError would be asked before any byte had been decoded.
    [[maybe_unused]] const QString text = decoder(bytes);
    if (decoder.hasError())
        return wireFailure(u"Text is not UTF-8"_s);
    return Unit{};
}

QString topicName(RoomTopic topic)
{
    return values::qstringOf(values::enumName(topic));
}

// The inverse of topicName. The match is exact and case-sensitive, and a name outside the enum
// gives nothing.
std::optional<RoomTopic> roomTopicOf(const QString &name)
{
    const QByteArray wire = name.toUtf8();
    for (const auto &member : values::enumWireMembers<RoomTopic>())
        if (member.name == std::string_view(wire.constData(), std::size_t(wire.size())))
            return member.value;
    return std::nullopt;
}

// The order of checks matters: the sender rule depends on the topic, and no payload is interpreted
// until the sender has passed that rule.
FailureOr<RoomMessage> readRoomMessage(const media::DataMessage &message)
{
    // A message without a topic is looked up as the empty string, while the failure text shows it
    // as "(none)".
    const auto topic = roomTopicOf(message.topic.value_or(QString()));
    if (!topic)
        return wireFailure(u"Unknown topic "_s + message.topic.value_or(u"(none)"_s));
    if (const auto fits = checkWireText(message.payload); !fits)
        return failureOf(fits.error());
    if (!maySend(senderOf(*topic), message))
        return wireFailure(topicName(*topic) + u" is not this sender's to send"_s);
    switch (*topic) {
    case RoomTopic::roomReaction:
        return readReaction(message);
    // The topic alone carries the meaning here, as it does for closeSubRooms, record and the join
    // answers: the payload is checked for size and encoding but its content is ignored.
    case RoomTopic::removedFromSubRoom:
        return room_message::RemovedFromSubRoom{};
    case RoomTopic::trackMuted: {
        // This payload is the bare name of a track source, not JSON, matching what writeTrackMuted
        // sends.
        const QString name = QString::fromUtf8(message.payload);
        const auto source = media::trackSourceFromName(name);
        if (!source)
            return wireFailure(u"No track source "_s + name);
        return room_message::TrackMuted{*source};
    }
    case RoomTopic::requestTurnOnDevice: {
        const auto read = readJsonText<TurnOnDevicePayload>(message.payload);
        if (!read)
            return failureOf(read.error());
        return room_message::TurnOnDeviceRequest{read->participantId};
    }
    case RoomTopic::closeSubRooms:
        return room_message::SubRoomsClosed{};
    case RoomTopic::record:
        return room_message::Record{};
    // Two topics fold into one message type, with the flag telling approval from rejection.
    case RoomTopic::joinRequestApproved:
        return room_message::JoinRequestAnswer{true};
    case RoomTopic::joinRequestRejected:
        return room_message::JoinRequestAnswer{false};
    }
    return wireFailure(u"Unknown topic"_s);
}

FailureOr<models::RoomReactionPayload> readReactionPayload(QByteArrayView bytes)
{
    const auto read = readWireJson<ReactionWire>(bytes, kMaxReactionPayloadBytes);
    if (!read)
        return failureOf(read.error());
    // none has no picture: it is not drawn, so not taken either.
    if (read->reactionType == ReactionType::none)
        return wireFailure(u"A reaction of none"_s);
    return models::RoomReactionPayload{read->displayName, read->reactionType, read->xPos.x};
}

// Sent unreliably, so a reaction may be lost on the way.
OutgoingDataMessage writeReaction(const models::RoomReactionPayload &reaction)
{
    return outgoing(RoomTopic::roomReaction, QByteArray::fromStdString(toJson(reaction).dump()),
                    false);
}

// Sent reliably and to the one named participant, unlike the other two writers, which set no
// destination.
OutgoingDataMessage writeTrackMuted(media::TrackSource source, const QString &participantId)
{
    auto message = outgoing(RoomTopic::trackMuted, media::trackSourceName(source).toUtf8(), true);
    message.options.destinationIdentities = {participantId};
    return message;
}

// The participant is named inside the JSON payload and not in the destinations, so a receiver has
// to read participantId to know whom the request concerns.
OutgoingDataMessage writeTurnOnDeviceRequest(const QString &participantId)
{
    return outgoing(RoomTopic::requestTurnOnDevice,
                    QByteArray::fromStdString(toJson(TurnOnDevicePayload{participantId}).dump()),
                    false);
}

models::RoomMeta emptyRoomMeta()
{
    // One reading serves both fields, so the seconds and the local date cannot disagree.
    const QDateTime now = wallClockNow();
    models::RoomMeta meta;
    meta.startTS = now.toSecsSinceEpoch();
    meta.startDate = now.toLocalTime();
    return meta;
}

// Empty text counts as success with a default record, so a participant without metadata is not an
// error to the callers.
FailureOr<models::ParticipantMeta> readParticipantMeta(const QString &text)
{
    if (text.isEmpty())
        return models::ParticipantMeta{};
    const auto model = readMetadataText<models::ParticipantMetaModel>(text);
    if (!model)
        return failureOf(model.error());
    return models::toParticipantMeta(*model);
}

FailureOr<models::ParticipantMeta> readParticipantMeta(const media::Participant &participant)
{
    return readParticipantMeta(participant.metadata);
}

FailureOr<models::RoomMeta> readRoomMeta(const QString &text)
{
    qCDebug(lcRoomMeta).noquote() << "roomMetadata" << (text.isEmpty() ? u"null"_s : text);
    if (text.isEmpty())
        return emptyRoomMeta();
    const auto model = readMetadataText<models::RoomMetaModel>(text);
    if (!model)
        return failureOf(model.error());
    qCDebug(lcRoomMeta).noquote() << "room_meta_model - fromJson" << toText(*model);
    return models::toRoomMeta(*model);
}

FailureOr<models::RoomMeta> readRoomMeta(const media::MediaRoom &room)
{
    return readRoomMeta(room.metadata());
}

// Nothing is returned both when no hand time is set and when the metadata cannot be read; a caller
// cannot tell the two apart.
std::optional<qint64> handRaisedTimeIn(const QString &metadata)
{
    const auto meta = readParticipantMeta(metadata);
    return meta ? meta->handRaisedTS : std::nullopt;
}

std::optional<bool> admittedByMetadata(const QString &metadata)
{
    // Needed ahead of the reader, which would turn empty text into a default record and so produce
    // a definite answer where nothing is known. The three results are nothing for absent or
    // unreadable metadata, false while waiting is set, and true otherwise.
    if (metadata.isEmpty())
        return std::nullopt;
    const auto meta = readParticipantMeta(metadata);
    if (!meta)
        return std::nullopt;
    return !meta->waiting;
}

} // namespace kelvara::room
