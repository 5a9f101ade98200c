#pragma once

#include "platform/media/media_options.h"
#include "platform/media/media_types.h"
#include "platform/media/video_frame_source.h"

#include <QObject>

#include <qcorotask.h>

#include <functional>
#include <memory>
#include <variant>

namespace kelvara::platform::media {

using CaptureOptions = std::variant<std::monostate, CameraCaptureOptions, ScreenShareCaptureOptions,
                                    AudioCaptureOptions>;

// The options moved to another device: a camera or microphone id, or for
// screen tracks a CaptureSource id.
CaptureOptions withDevice(CaptureOptions options, const QString &deviceId);

// A track as every viewer sees it: local or received, audio or video.
class MediaTrack : public QObject {
    Q_OBJECT
public:
    MediaTrack(TrackSource source, QObject *parent = nullptr);
    // A received track whose frames a decoder already fills.
    MediaTrack(TrackSource source, std::shared_ptr<VideoFrameSource> frames,
               QObject *parent = nullptr);
    ~MediaTrack() override = default;

    [[nodiscard]] TrackSource source() const { return m_source; }
    [[nodiscard]] TrackKind kind() const { return kindOf(m_source); }
    // The server's id; empty for a local track until it is published.
    [[nodiscard]] QString sid() const { return m_sid; }
    [[nodiscard]] bool isMuted() const { return m_muted; }
    // Frames to draw; null for audio.
    [[nodiscard]] const std::shared_ptr<VideoFrameSource> &frames() const { return m_frames; }

    // For the implementations: set on the owning thread only.
    void assignSid(const QString &sid) { m_sid = sid; }
    void markMuted(bool muted);

Q_SIGNALS:
    void mutedChanged(bool muted);

private:
    TrackSource m_source;
    QString m_sid;
    bool m_muted = false;
    std::shared_ptr<VideoFrameSource> m_frames;
};

// A microphone, camera or screen track made on this machine.
class LocalTrack : public MediaTrack {
    Q_OBJECT
public:
    LocalTrack(TrackSource source, CaptureOptions options, QObject *parent = nullptr);

    // The options the track was made with, updated by device switches.
    [[nodiscard]] const CaptureOptions &captureOptions() const { return m_options; }
    [[nodiscard]] QString deviceId() const;
    [[nodiscard]] bool isStopped() const { return m_stopped; }
    // What feeds a peer connection: a GStreamer source description, or empty
    // when the track's media cannot be sent (tracks made for tests).
    [[nodiscard]] virtual QString captureDescription() const { return {}; }

    // Muting keeps the track published and stops sending its media.
    virtual QCoro::Task<MediaResult> setMuted(bool muted);
    // Moves the track to another device (a screen or window for screen tracks).
    // A published track stays published: its running source is replaced under
    // the same sender, without renegotiation, and on failure the old device
    // keeps capturing. A device the engine does not list is refused before
    // anything is opened.
    virtual QCoro::Task<MediaResult> switchDevice(QString deviceId);
    // Cameras only; a machine without a back camera keeps its device.
    QCoro::Task<MediaResult> switchCameraPosition(CameraPosition position);
    // Cameras only: sends at the size, frame rate and bit rate of `options` from now on, on the
    // same device (its id in `options` is ignored). A published track is retuned in place, so
    // no device is reopened; an unpublished one takes them when it is published.
    QCoro::Task<MediaResult> restartCameraTrack(CameraCaptureOptions options);
    // Releases the device. Idempotent.
    virtual void stop() = 0;

    // For the engines: while the track is published, the sending side swaps
    // its source for the capture description a device switch gives it.
    using SourceReplacer = std::function<QCoro::Task<MediaResult>(QString captureDescription)>;
    void attachSourceReplacer(SourceReplacer replacer) { m_replaceSource = std::move(replacer); }
    void detachSourceReplacer() { m_replaceSource = nullptr; }
    // For the engines: while a camera track is published, the sending side takes a restart's
    // size, frame rate and bit rate.
    using SendRetuner = std::function<QCoro::Task<MediaResult>(QSize size, VideoEncoding encoding)>;
    void attachSendRetuner(SendRetuner retuner) { m_retuneSend = std::move(retuner); }
    void detachSendRetuner() { m_retuneSend = nullptr; }
    // For the engines: whether a device id names one of their devices now; unset, any does.
    using DeviceCheck = std::function<bool(const QString &deviceId)>;
    void setDeviceCheck(DeviceCheck check) { m_deviceExists = std::move(check); }

Q_SIGNALS:
    void stopped();

protected:
    void setCaptureOptions(CaptureOptions options) { m_options = std::move(options); }
    // Takes the options of a device switch; a published track first moves its
    // running source to them and keeps its old options when that fails.
    // One switch at a time: a second one while the first runs is refused.
    QCoro::Task<MediaResult> switchCaptureOptions(CaptureOptions options);
    void markStopped();

private:
    CaptureOptions m_options;
    SourceReplacer m_replaceSource;
    SendRetuner m_retuneSend;
    DeviceCheck m_deviceExists;
    bool m_stopped = false;
    bool m_switching = false;
};

} // namespace kelvara::platform::media
