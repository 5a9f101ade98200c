#include "platform/media/media_types.h"

namespace kelvara::platform::media {

QString trackSourceName(TrackSource source)
{
    return wireNameOf(source);
}

std::optional<TrackSource> trackSourceFromName(const QString &name)
{
    for (const auto &member : values::enumWireMembers<TrackSource>()) {
        if (name == QLatin1StringView(member.name.data(), qsizetype(member.name.size())))
            return member.value;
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
    return wireNameOf(position);
}

QString connectionQualityName(ConnectionQuality quality)
{
    return wireNameOf(quality);
}

QString connectionStateName(ConnectionState state)
{
    return wireNameOf(state);
}

QString disconnectReasonName(DisconnectReason reason)
{
    return wireNameOf(reason);
}

QString mediaErrorCodeName(MediaError::Code code)
{
    return wireNameOf(code);
}

} // namespace kelvara::platform::media
