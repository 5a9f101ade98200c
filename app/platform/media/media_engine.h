#pragma once

#include "platform/media/background_filter.h"
#include "platform/media/capture_source.h"
#include "platform/media/media_device.h"
#include "platform/media/media_options.h"
#include "platform/media/media_track.h"
#include "platform/media/microphone_levels.h"

#include <QObject>

#include <qcorotask.h>

#include <memory>

namespace kelvara::platform::media {

class MediaRoom;

// The machine's side of media: devices, capture, local tracks, and the factory
// of rooms. One per process; it outlives every room and track it made.
class MediaEngine : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MediaEngine() override = default;

    [[nodiscard]] virtual std::unique_ptr<MediaRoom> createRoom(RoomOptions options) = 0;

    // Every device of every kind, in the system's order.
    virtual QCoro::Task<MediaResultOf<QList<MediaDevice>>> enumerateDevices() = 0;
    // Platform-level choice for playback and capture of new tracks.
    virtual QCoro::Task<MediaResult> selectAudioInput(MediaDevice device) = 0;
    virtual QCoro::Task<MediaResult> selectAudioOutput(MediaDevice device) = 0;

    virtual QCoro::Task<MediaResultOf<Shared<LocalTrack>>>
    createMicrophoneTrack(AudioCaptureOptions options) = 0;
    virtual QCoro::Task<MediaResultOf<Shared<LocalTrack>>>
    createCameraTrack(CameraCaptureOptions options) = 0;
    virtual QCoro::Task<MediaResultOf<Shared<LocalTrack>>>
    createScreenShareTrack(ScreenShareCaptureOptions options) = 0;

    // Screens and windows with thumbnails.
    virtual QCoro::Task<MediaResultOf<QList<CaptureSource>>>
    captureSources(QList<CaptureSourceKind> kinds) = 0;
    // Asks for a fresh look; answers through the three source signals.
    virtual void updateCaptureSources(QList<CaptureSourceKind> kinds) = 0;

    // Listens to a microphone apart from any track (the track may be off); none where this
    // engine cannot.
    [[nodiscard]] virtual MediaResultOf<std::unique_ptr<MicrophoneLevels>>
    recordMicrophoneLevels(const AudioCaptureOptions &options)
    {
        Q_UNUSED(options);
        return mediaFailure(MediaError::Code::DeviceUnavailable,
                            QStringLiteral("No level recorder"));
    }

    // The shared frame filter of camera tracks, made on first use.
    [[nodiscard]] virtual std::shared_ptr<BackgroundFilter> backgroundFilter() = 0;

    // The GStreamer sink that plays received audio on a speaker (empty: the
    // system's default); empty when this engine plays nothing.
    [[nodiscard]] virtual QString playbackSink(const QString &deviceId) const
    {
        Q_UNUSED(deviceId);
        return {};
    }

protected:
    // Emits added, removed and changed for the difference of two listings.
    void reportCaptureSourceChanges(const QList<CaptureSource> &before,
                                    const QList<CaptureSource> &after);

Q_SIGNALS:
    void devicesChanged(const QList<kelvara::platform::media::MediaDevice> &devices);
    void captureSourceAdded(const kelvara::platform::media::CaptureSource &source);
    void captureSourceRemoved(const kelvara::platform::media::CaptureSource &source);
    // Its name or thumbnail changed.
    void captureSourceChanged(const kelvara::platform::media::CaptureSource &source);
};

} // namespace kelvara::platform::media
