/*
 * Turns the bytes of signalling frames and data packets into the plain Qt structs that the rest of
 * the client works with. Bytes are first parsed as protobuf; for a signalling frame, the case set
 * in the response then picks the reader that fills one alternative of Message. Nothing is kept
 * between calls, so a result depends only on the arguments. Two outcomes must stay distinct: no
 * value means the bytes could not be read, which SignalChannel reports as a protocol violation,
 * while Ignored is a well-formed message with nothing to act on.
 */
#include "platform/media/livekit/signal_messages.h"

#include "platform/media/livekit/livekit_mapping.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media::signalling {

namespace lk = livekit_mapping;

namespace {

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

template <class Proto> bool parse(Proto &message, QByteArrayView bytes)
{
    return message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

// Longer than this between pings no link needs; the timers take int milliseconds.
constexpr qint64 kMaxPingSeconds = 3600;

// Times come in seconds and are bounded before use. The deadline is at least two intervals,
// because SignalChannel starts it at one ping and later pings do not extend it, so another ping
// goes out before it expires. Interval 10 with timeout 15 gives 10 s and max(15, 20) = 20 s;
// interval 5000 with timeout 0 gives 3600 s and 7200 s. An interval of zero or less turns pinging
// off.
std::optional<PingTimes> pingTimesOf(const livekit::JoinResponse &join)
{
    if (join.ping_interval() <= 0)
        return std::nullopt;
    const qint64 interval = std::min<qint64>(join.ping_interval(), kMaxPingSeconds);
    // The 64-bit type keeps the doubling and the comparisons clear of int overflow.
    const qint64 deadline =
        std::min<qint64>(std::max<qint64>(join.ping_timeout(), interval * 2), kMaxPingSeconds * 2);
    return PingTimes{std::chrono::seconds(interval), std::chrono::seconds(deadline)};
}

// This client is never among the others.
Joined joinedOf(const livekit::JoinResponse &join)
{
    Joined joined{text(join.room().name()),
                  text(join.room().sid()),
                  text(join.room().metadata()),
                  lk::participantFrom(join.participant()),
                  {},
                  pingTimesOf(join)};
    for (const auto &other : join.other_participants()) {
        if (text(other.sid()) != joined.local.sid)
            lk::putBySid(joined.others, lk::participantFrom(other));
    }
    return joined;
}

// The candidate arrives as JSON text inside the protobuf field. Malformed JSON yields an empty
// object, hence an empty candidate and index -1, and ends as Ignored instead of failing the whole
// frame.
Message candidateOf(const livekit::TrickleRequest &trickle)
{
    const QJsonObject init =
        QJsonDocument::fromJson(QByteArray::fromStdString(trickle.candidateinit())).object();
    const QString candidate = init.value(u"candidate"_s).toString();
    // The default of -1 keeps a missing index from passing for media section 0.
    const int mlineIndex = init.value(u"sdpMLineIndex"_s).toInt(-1);
    if (candidate.isEmpty() || mlineIndex < 0)
        return Ignored{};
    return RemoteCandidate{candidate, mlineIndex, trickle.target() == livekit::SUBSCRIBER};
}

ParticipantsChanged participantsOf(const livekit::ParticipantUpdate &update)
{
    ParticipantsChanged changed;
    for (const auto &info : update.participants())
        changed.changes.append({lk::participantFrom(info), lk::hasLeft(info)});
    return changed;
}

// Loudness orders the speakers: a level out of 0..1 (or NaN) would upset the order.
float loudnessOf(float level)
{
    // The finite check has to come first, since clamp hands NaN back unchanged. So 1.7 becomes 1,
    // -0.2 becomes 0, and infinity becomes 0, not 1.
    return std::isfinite(level) ? std::clamp(level, 0.0f, 1.0f) : 0.0f;
}

SpeakersChanged speakersOf(const livekit::SpeakersChanged &update)
{
    SpeakersChanged changed;
    for (const auto &speaker : update.speakers())
        changed.speakers.append(
            {text(speaker.sid()), loudnessOf(speaker.level()), speaker.active()});
    return changed;
}

QualityChanged qualityOf(const livekit::ConnectionQualityUpdate &update)
{
    QualityChanged changed;
    for (const auto &entry : update.updates())
        changed.changes.append({text(entry.participant_sid()), lk::qualityFrom(entry.quality())});
    return changed;
}

Message messageOf(const livekit::SignalResponse &response)
{
    using R = livekit::SignalResponse;
    // A frame of zero bytes also parses, as a response with no case set, and falls to the default.
    switch (response.message_case()) {
    case R::kJoin:
        return joinedOf(response.join());
    case R::kAnswer:
        return PublisherAnswer{text(response.answer().sdp())};
    case R::kOffer: {
        SubscriberOffer offer{text(response.offer().sdp()), {}};
        for (const auto &[mid, trackSid] : response.offer().mid_to_track_id())
            offer.trackByMid[text(mid)] = text(trackSid);
        return offer;
    }
    case R::kTrickle:
        return candidateOf(response.trickle());
    case R::kReconnect:
        return Resumed{};
    case R::kUpdate:
        return participantsOf(response.update());
    case R::kRoomUpdate:
        return RoomMetadata{text(response.room_update().room().metadata())};
    case R::kSpeakersChanged:
        return speakersOf(response.speakers_changed());
    case R::kConnectionQuality:
        return qualityOf(response.connection_quality());
    case R::kTrackPublished:
        return TrackAccepted{text(response.track_published().cid()),
                             lk::trackFrom(response.track_published().track())};
    case R::kMute:
        return ServerMute{text(response.mute().sid()), response.mute().muted()};
    case R::kLeave: {
        // RESUME gives reconnect without rejoin, RECONNECT gives both, and other actions give
        // neither, which leaves the session ended.
        const auto action = response.leave().action();
        return Left{action == livekit::LeaveRequest_Action_RESUME ||
                        action == livekit::LeaveRequest_Action_RECONNECT,
                    action == livekit::LeaveRequest_Action_RECONNECT,
                    lk::reasonFrom(response.leave().reason())};
    }
    case R::kRefreshToken:
        return TokenRefreshed{text(response.refresh_token())};
    // Either form of pong stops the channel's pong deadline.
    case R::kPongResp:
    case R::kPong:
        return Pong{};
    default:
        return Ignored{};
    }
}

} // namespace

std::optional<Message> readSignalFrame(QByteArrayView frame, qsizetype maxBytes)
{
    livekit::SignalResponse response;
    // Size is tested first, so an oversized frame is never parsed.
    if (frame.size() > maxBytes || !parse(response, frame))
        return std::nullopt;
    return messageOf(response);
}

std::optional<ReceivedData> readDataPacket(QByteArrayView bytes)
{
    livekit::DataPacket packet;
    if (!parse(packet, bytes) || !packet.has_user())
        return std::nullopt;
    const auto &user = packet.user();
    ReceivedData data;
    data.payload = QByteArray::fromStdString(user.payload());
    // Kept optional so that a packet without a topic differs from one whose topic is empty.
    if (user.has_topic())
        data.topic = text(user.topic());
    data.reliable = packet.kind() == livekit::DataPacket_Kind_RELIABLE;
    for (const auto &identity : user.destination_identities())
        data.destinations.append(text(identity));
    // The identity inside the user part wins; the packet's own is used only when that one is
    // empty.
    data.senderIdentity = text(user.participant_identity().empty() ? packet.participant_identity()
                                                                   : user.participant_identity());
    return data;
}

} // namespace kelvara::platform::media::signalling
