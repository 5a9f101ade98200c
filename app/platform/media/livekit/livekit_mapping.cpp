#include "platform/media/livekit/livekit_mapping.h"

#include <limits>

namespace kelvara::platform::media::livekit_mapping {

namespace {

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

TrackSource sourceFrom(livekit::TrackSource source)
{
    switch (source) {
    case livekit::CAMERA:
        return TrackSource::Camera;
    case livekit::MICROPHONE:
        return TrackSource::Microphone;
    case livekit::SCREEN_SHARE:
        return TrackSource::ScreenShareVideo;
    case livekit::SCREEN_SHARE_AUDIO:
        return TrackSource::ScreenShareAudio;
    default:
        return TrackSource::Unknown;
    }
}

// A side QSize cannot hold is none the server can mean: unknown, as when it is not sent.
int sideOf(quint32 side)
{
    return side <= quint32(std::numeric_limits<int>::max()) ? int(side) : 0;
}

} // namespace

TrackInfo trackFrom(const livekit::TrackInfo &info)
{
    TrackInfo track;
    track.sid = text(info.sid());
    track.name = text(info.name());
    track.kind = info.type() == livekit::AUDIO ? TrackKind::Audio : TrackKind::Video;
    track.source = sourceFrom(info.source());
    track.muted = info.muted();
    track.dimensions = QSize(sideOf(info.width()), sideOf(info.height()));
    return track;
}

ParticipantInfo participantFrom(const livekit::ParticipantInfo &info)
{
    ParticipantInfo participant;
    participant.sid = text(info.sid());
    participant.identity = text(info.identity());
    participant.name = text(info.name());
    participant.metadata = text(info.metadata());
    participant.joinedAt = info.joined_at();
    for (const auto &track : info.tracks()) {
        if (track.type() == livekit::AUDIO || track.type() == livekit::VIDEO)
            putBySid(participant.tracks, trackFrom(track));
    }
    return participant;
}

bool hasLeft(const livekit::ParticipantInfo &info)
{
    return info.state() == livekit::ParticipantInfo_State_DISCONNECTED;
}

DisconnectReason reasonFrom(livekit::DisconnectReason reason)
{
    switch (reason) {
    case livekit::CLIENT_INITIATED:
        return DisconnectReason::ClientInitiated;
    case livekit::DUPLICATE_IDENTITY:
        return DisconnectReason::DuplicateIdentity;
    case livekit::SERVER_SHUTDOWN:
        return DisconnectReason::ServerShutdown;
    case livekit::PARTICIPANT_REMOVED:
        return DisconnectReason::ParticipantRemoved;
    case livekit::ROOM_DELETED:
    case livekit::ROOM_CLOSED:
        return DisconnectReason::RoomDeleted;
    case livekit::STATE_MISMATCH:
        return DisconnectReason::StateMismatch;
    case livekit::JOIN_FAILURE:
        return DisconnectReason::JoinFailure;
    case livekit::SIGNAL_CLOSE:
        return DisconnectReason::SignalLost;
    default:
        return DisconnectReason::Unknown;
    }
}

ConnectionQuality qualityFrom(livekit::ConnectionQuality quality)
{
    switch (quality) {
    case livekit::EXCELLENT:
        return ConnectionQuality::Excellent;
    case livekit::GOOD:
        return ConnectionQuality::Good;
    case livekit::POOR:
        return ConnectionQuality::Poor;
    case livekit::LOST:
        return ConnectionQuality::Lost;
    default:
        return ConnectionQuality::Unknown;
    }
}

livekit::TrackSource sourceTo(TrackSource source)
{
    switch (source) {
    case TrackSource::Camera:
        return livekit::CAMERA;
    case TrackSource::Microphone:
        return livekit::MICROPHONE;
    case TrackSource::ScreenShareVideo:
        return livekit::SCREEN_SHARE;
    case TrackSource::ScreenShareAudio:
        return livekit::SCREEN_SHARE_AUDIO;
    case TrackSource::Unknown:
        break;
    }
    return livekit::UNKNOWN;
}

} // namespace kelvara::platform::media::livekit_mapping
