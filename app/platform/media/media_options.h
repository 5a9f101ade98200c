#pragma once

#include "platform/media/media_types.h"

#include <QList>
#include <QSize>
#include <QString>

#include <memory>

namespace kelvara::platform::media {

class BackgroundFilter;

struct VideoEncoding {
    int maxFrameRate = 30;
    int maxBitrate = 1'700'000; // bit/s
    bool operator==(const VideoEncoding &) const = default;
};

struct CameraCaptureOptions {
    QString deviceId; // empty: the system's default camera
    CameraPosition position = CameraPosition::Front;
    QSize resolution{1280, 720};
    VideoEncoding encoding;
    int maxCaptureFrameRate = 30;
    bool autoFocus = true;
    bool autoExposure = true;
    bool stopCaptureOnMute = true;
    // Changes frames before they are encoded; shared, owned by the filter's maker.
    std::shared_ptr<BackgroundFilter> processor;
    bool operator==(const CameraCaptureOptions &) const = default;
};

struct ScreenShareCaptureOptions {
    QString sourceId; // a CaptureSource id; empty: the primary screen
    QSize resolution{1920, 1080};
    VideoEncoding encoding{15, 2'500'000};
    bool captureAudio = false;
    bool captureCursor = false;
    bool preferCurrentTab = false;
    bool operator==(const ScreenShareCaptureOptions &) const = default;
};

struct AudioCaptureOptions {
    QString deviceId; // empty: the system's default microphone
    bool echoCancellation = true;
    bool noiseSuppression = true;
    bool autoGainControl = true;
    bool voiceIsolation = false;
    bool highPassFilter = true;
    bool typingNoiseDetection = true;
    bool stopCaptureOnMute = true;
    bool operator==(const AudioCaptureOptions &) const = default;
};

struct AudioOutputOptions {
    QString deviceId; // empty: the system's default speaker
    bool operator==(const AudioOutputOptions &) const = default;
};

struct BackupCodec {
    bool enabled = true;
    QString codec = QStringLiteral("vp8");
    bool simulcast = true;
    bool operator==(const BackupCodec &) const = default;
};

struct VideoPublishOptions {
    QString codec = QStringLiteral("vp8");
    bool simulcast = true; // a request: servers and stacks without layers send one
    QList<VideoEncoding> cameraLayers;
    QList<VideoEncoding> screenShareLayers;
    BackupCodec backupCodec;
    bool operator==(const VideoPublishOptions &) const = default;
};

struct AudioPublishOptions {
    bool dtx = true;
    bool red = true;
    int bitrate = 48'000; // bit/s
    bool operator==(const AudioPublishOptions &) const = default;
};

// One track's publish request; name and source travel to the server.
struct PublishOptions {
    QString name;
    TrackSource source = TrackSource::Unknown;
    VideoPublishOptions video;
    AudioPublishOptions audio;
    bool operator==(const PublishOptions &) const = default;
};

struct RoomOptions {
    CameraCaptureOptions defaultCameraCapture;
    ScreenShareCaptureOptions defaultScreenShareCapture;
    AudioCaptureOptions defaultAudioCapture;
    VideoPublishOptions defaultVideoPublish;
    AudioPublishOptions defaultAudioPublish;
    AudioOutputOptions defaultAudioOutput;
    bool adaptiveStream = true;
    bool dynacast = true;
    bool stopLocalTrackOnUnpublish = true;
    bool operator==(const RoomOptions &) const = default;
};

struct ConnectOptions {
    bool autoSubscribe = true;
    int maxReconnectAttempts = 10;
    int connectTimeoutMs = 10'000;
    // Ceiling on one signalling frame; larger frames end the connection.
    qsizetype maxSignalFrameBytes = 1 << 20;
    bool operator==(const ConnectOptions &) const = default;
};

} // namespace kelvara::platform::media
