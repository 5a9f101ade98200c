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
KELVARA_ENUM(TrackSource, Unknown, Camera, Microphone, ScreenShareVideo, ScreenShareAudio);
KELVARA_ENUM_WIRE(TrackSource, Unknown, "unknown", Camera, "camera", Microphone, "microphone",
                  ScreenShareVideo, "screenShareVideo", ScreenShareAudio, "screenShareAudio");
QString trackSourceName(TrackSource source);
std::optional<TrackSource> trackSourceFromName(const QString &name);
TrackKind kindOf(TrackSource source);

enum class CameraPosition { Front, Back };
KELVARA_ENUM(CameraPosition, Front, Back);
KELVARA_ENUM_WIRE(CameraPosition, Front, "front", Back, "back");
QString cameraPositionName(CameraPosition position);

enum class ConnectionQuality { Unknown, Excellent, Good, Poor, Lost };
KELVARA_ENUM(ConnectionQuality, Unknown, Excellent, Good, Poor, Lost);
KELVARA_ENUM_WIRE(ConnectionQuality, Unknown, "unknown", Excellent, "excellent", Good, "good", Poor,
                  "poor", Lost, "lost");
QString connectionQualityName(ConnectionQuality quality);

enum class ConnectionState { Disconnected, Connecting, Connected, Reconnecting };
KELVARA_ENUM(ConnectionState, Disconnected, Connecting, Connected, Reconnecting);
KELVARA_ENUM_WIRE(ConnectionState, Disconnected, "disconnected", Connecting, "connecting",
                  Connected, "connected", Reconnecting, "reconnecting");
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
KELVARA_ENUM(DisconnectReason, Unknown, ClientInitiated, DuplicateIdentity, ServerShutdown,
             ParticipantRemoved, RoomDeleted, StateMismatch, JoinFailure, SignalLost,
             ReconnectAttemptsExceeded, ProtocolError);
KELVARA_ENUM_WIRE(DisconnectReason, Unknown, "unknown", ClientInitiated, "clientInitiated",
                  DuplicateIdentity, "duplicateIdentity", ServerShutdown, "serverShutdown",
                  ParticipantRemoved, "participantRemoved", RoomDeleted, "roomDeleted",
                  StateMismatch, "stateMismatch", JoinFailure, "joinFailure", SignalLost,
                  "signalLost", ReconnectAttemptsExceeded, "reconnectAttemptsExceeded",
                  ProtocolError, "protocolError");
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
KELVARA_ENUM_AS(MediaError::Code, "MediaError.Code", NotConnected, InvalidArgument, Unauthorized,
                Timeout, ServerUnreachable, ProtocolError, NegotiationFailed, DeviceUnavailable,
                PermissionDenied, NotFound, Closed);
KELVARA_ENUM_WIRE(MediaError::Code, NotConnected, "notConnected", InvalidArgument,
                  "invalidArgument", Unauthorized, "unauthorized", Timeout, "timeout",
                  ServerUnreachable, "serverUnreachable", ProtocolError, "protocolError",
                  NegotiationFailed, "negotiationFailed", DeviceUnavailable, "deviceUnavailable",
                  PermissionDenied, "permissionDenied", NotFound, "notFound", Closed, "closed");
QString mediaErrorCodeName(MediaError::Code code);
KELVARA_FIELDS(MediaError, code, message);

// The wire name of a value of one of the enums above.
template <values::DescribedEnum E> [[nodiscard]] QString wireNameOf(E value)
{
    for (const auto &member : values::enumWireMembers<E>()) {
        if (member.value == value)
            return values::textOfName(member.name);
    }
    return {};
}

// Text forms of the enums as "Enum.name", over the names the wire and the logs use.
template <values::DescribedEnum E> [[nodiscard]] QString kelvaraText(E value)
{
    return values::textOfName(kelvaraEnum(values::Tag<E>{}).typeName) + u'.' + wireNameOf(value);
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
