#pragma once

#include "base/values/fields.h"

#include <QString>

#include <expected>
#include <memory>
#include <optional>
#include <variant>

namespace kelvara::platform::media {

enum class TrackKind { Audio, Video };

// Wire names are the ones the meeting's data messages carry.
enum class TrackSource { Unknown, Camera, Microphone, ScreenShareVideo, ScreenShareAudio };
QString trackSourceName(TrackSource source);
std::optional<TrackSource> trackSourceFromName(const QString &name);
TrackKind kindOf(TrackSource source);

enum class CameraPosition { Front, Back };
QString cameraPositionName(CameraPosition position);

enum class ConnectionQuality { Unknown, Excellent, Good, Poor, Lost };
QString connectionQualityName(ConnectionQuality quality);

enum class ConnectionState { Disconnected, Connecting, Connected, Reconnecting };
QString connectionStateName(ConnectionState state);

enum class DisconnectReason {
    Unknown,
    ClientInitiated, // the plain "disconnected": this client left
    DuplicateIdentity,
    ServerShutdown,
    ParticipantRemoved,
    RoomDeleted,
    StateMismatch,
    JoinFailure,
    SignalLost,
    ReconnectAttemptsExceeded,
    ProtocolError, // the server sent something this client cannot use
};
QString disconnectReasonName(DisconnectReason reason);

// Why a media operation did not happen. Feature code maps it to its own failures.
struct MediaError {
    enum class Code {
        NotConnected,
        InvalidArgument,
        Unauthorized,
        Timeout,
        ServerUnreachable,
        ProtocolError,
        NegotiationFailed,
        DeviceUnavailable,
        PermissionDenied,
        NotFound,
        Closed,
    };
    Code code = Code::ProtocolError;
    QString message;
};
QString mediaErrorCodeName(MediaError::Code code);
KELVARA_FIELDS(MediaError, code, message);

// Text forms of the enums as "Enum.name", over the names the wire and the logs use.
inline QString kelvaraText(TrackSource source)
{
    return u"TrackSource." + trackSourceName(source);
}
inline QString kelvaraText(CameraPosition position)
{
    return u"CameraPosition." + cameraPositionName(position);
}
inline QString kelvaraText(ConnectionQuality quality)
{
    return u"ConnectionQuality." + connectionQualityName(quality);
}
inline QString kelvaraText(DisconnectReason reason)
{
    return u"DisconnectReason." + disconnectReasonName(reason);
}
inline QString kelvaraText(MediaError::Code code)
{
    return u"MediaError.Code." + mediaErrorCodeName(code);
}

// An object handed over by a media call. g++ 12 cannot co_await a task of
// std::expected<std::shared_ptr<T>, E> (its operator== check recurses), so
// results carry shared objects in this.
template <class T> struct Shared {
    std::shared_ptr<T> ptr;
    T *operator->() const { return ptr.get(); }
    T &operator*() const { return *ptr; }
    operator std::shared_ptr<T>() const { return ptr; }
};

template <class T> using MediaResultOf = std::expected<T, MediaError>;
using MediaResult = MediaResultOf<Unit>;

inline MediaResult mediaOk()
{
    return MediaResult{Unit{}};
}
inline std::unexpected<MediaError> mediaFailure(MediaError::Code code, QString message)
{
    return std::unexpected(MediaError{code, std::move(message)});
}

} // namespace kelvara::platform::media
