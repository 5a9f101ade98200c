#include "platform/media/media_types.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

namespace {

constexpr std::array kTrackSourceNames{
    std::pair{TrackSource::Unknown, u"unknown"},
    std::pair{TrackSource::Camera, u"camera"},
    std::pair{TrackSource::Microphone, u"microphone"},
    std::pair{TrackSource::ScreenShareVideo, u"screenShareVideo"},
    std::pair{TrackSource::ScreenShareAudio, u"screenShareAudio"},
};

} // namespace

QString trackSourceName(TrackSource source)
{
    for (const auto &[value, name] : kTrackSourceNames) {
        if (value == source)
            return QString::fromUtf16(name);
    }
    return u"unknown"_s;
}

std::optional<TrackSource> trackSourceFromName(const QString &name)
{
    for (const auto &[value, text] : kTrackSourceNames) {
        if (name == QStringView(text))
            return value;
    }
    return std::nullopt;
}

TrackKind kindOf(TrackSource source)
{
    return source == TrackSource::Microphone || source == TrackSource::ScreenShareAudio
               ? TrackKind::Audio
               : TrackKind::Video;
}

QString cameraPositionName(CameraPosition position)
{
    return position == CameraPosition::Front ? u"front"_s : u"back"_s;
}

QString connectionQualityName(ConnectionQuality quality)
{
    switch (quality) {
    case ConnectionQuality::Excellent:
        return u"excellent"_s;
    case ConnectionQuality::Good:
        return u"good"_s;
    case ConnectionQuality::Poor:
        return u"poor"_s;
    case ConnectionQuality::Lost:
        return u"lost"_s;
    case ConnectionQuality::Unknown:
        break;
    }
    return u"unknown"_s;
}

QString connectionStateName(ConnectionState state)
{
    switch (state) {
    case ConnectionState::Connecting:
        return u"connecting"_s;
    case ConnectionState::Connected:
        return u"connected"_s;
    case ConnectionState::Reconnecting:
        return u"reconnecting"_s;
    case ConnectionState::Disconnected:
        break;
    }
    return u"disconnected"_s;
}

QString disconnectReasonName(DisconnectReason reason)
{
    switch (reason) {
    case DisconnectReason::ClientInitiated:
        return u"clientInitiated"_s;
    case DisconnectReason::DuplicateIdentity:
        return u"duplicateIdentity"_s;
    case DisconnectReason::ServerShutdown:
        return u"serverShutdown"_s;
    case DisconnectReason::ParticipantRemoved:
        return u"participantRemoved"_s;
    case DisconnectReason::RoomDeleted:
        return u"roomDeleted"_s;
    case DisconnectReason::StateMismatch:
        return u"stateMismatch"_s;
    case DisconnectReason::JoinFailure:
        return u"joinFailure"_s;
    case DisconnectReason::SignalLost:
        return u"signalLost"_s;
    case DisconnectReason::ReconnectAttemptsExceeded:
        return u"reconnectAttemptsExceeded"_s;
    case DisconnectReason::ProtocolError:
        return u"protocolError"_s;
    case DisconnectReason::Unknown:
        break;
    }
    return u"unknown"_s;
}

QString mediaErrorCodeName(MediaError::Code code)
{
    using Code = MediaError::Code;
    switch (code) {
    case Code::NotConnected:
        return u"notConnected"_s;
    case Code::InvalidArgument:
        return u"invalidArgument"_s;
    case Code::Unauthorized:
        return u"unauthorized"_s;
    case Code::Timeout:
        return u"timeout"_s;
    case Code::ServerUnreachable:
        return u"serverUnreachable"_s;
    case Code::ProtocolError:
        return u"protocolError"_s;
    case Code::NegotiationFailed:
        return u"negotiationFailed"_s;
    case Code::DeviceUnavailable:
        return u"deviceUnavailable"_s;
    case Code::PermissionDenied:
        return u"permissionDenied"_s;
    case Code::NotFound:
        return u"notFound"_s;
    case Code::Closed:
        return u"closed"_s;
    }
    return u"protocolError"_s;
}

} // namespace kelvara::platform::media
