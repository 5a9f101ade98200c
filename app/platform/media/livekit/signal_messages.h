#pragma once

// What the media server's frames say, read into the room's own terms. Frames come from
// another machine: the readers take any bytes, and give nothing for what is not a message.
#include "platform/media/participant_info.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <chrono>
#include <map>
#include <optional>
#include <variant>

namespace kelvara::platform::media::signalling {

struct PingTimes {
    std::chrono::milliseconds interval;
    // Without a pong by then the link counts as lost.
    std::chrono::milliseconds pongDeadline;
};

struct Joined {
    QString roomName;
    QString roomSid;
    QString roomMetadata;
    ParticipantInfo local;
    QList<ParticipantInfo> others;
    std::optional<PingTimes> ping; // nothing: the server wants no pings
};
struct PublisherAnswer {
    QString sdp;
};
struct SubscriberOffer {
    QString sdp;
    // The server's offers name the track behind each media section.
    std::map<QString, QString> trackByMid;
};
struct RemoteCandidate {
    QString candidate;
    int mlineIndex = 0;
    bool subscriber = false;
};
struct Resumed {};
// One participant's news: gone, or its full picture.
struct ParticipantChange {
    ParticipantInfo info;
    bool left = false;
};
struct ParticipantsChanged {
    QList<ParticipantChange> changes;
};
struct RoomMetadata {
    QString metadata;
};
struct SpeakersChanged {
    QList<SpeakerInfo> speakers;
};
struct QualityChange {
    QString participantSid;
    ConnectionQuality quality = ConnectionQuality::Unknown;
};
struct QualityChanged {
    QList<QualityChange> changes;
};
// The server's name for a track this client asked to publish under `cid`.
struct TrackAccepted {
    QString cid;
    TrackInfo track;
};
// A moderator's mute of one of this client's tracks.
struct ServerMute {
    QString trackSid;
    bool muted = false;
};
// A newer access token for this session; later resumes and rejoins use it.
struct TokenRefreshed {
    QString token;
};
struct Left {
    bool reconnect = false; // the server asks for a resume or a rejoin instead
    bool rejoin = false;    // the session cannot be resumed: only a full join gets back in
    DisconnectReason reason = DisconnectReason::Unknown;
};
struct Pong {};
// Parts of the protocol this client does not use, and candidates it cannot use.
struct Ignored {};

using Message = std::variant<Ignored, Joined, PublisherAnswer, SubscriberOffer, RemoteCandidate,
                             Resumed, ParticipantsChanged, RoomMetadata, SpeakersChanged,
                             QualityChanged, TrackAccepted, ServerMute, TokenRefreshed, Left, Pong>;

// Nothing: the frame is larger than `maxBytes` or no signal response.
std::optional<Message> readSignalFrame(QByteArrayView frame, qsizetype maxBytes);

// A data message relayed by the server.
struct ReceivedData {
    QByteArray payload;
    std::optional<QString> topic;
    bool reliable = true;
    QStringList destinations;
    QString senderIdentity;
};

// Nothing: the packet is no user data packet.
std::optional<ReceivedData> readDataPacket(QByteArrayView packet);

} // namespace kelvara::platform::media::signalling
