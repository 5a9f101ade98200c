#pragma once

#include "platform/media/media_engine.h"
#include "platform/media/media_engine_settings.h"
#include "platform/media/system/x11_capture_sources.h"

#include <QMediaDevices>

namespace kelvara::platform::media {

// The engine of the running application: device lists and their changes from
// the system, screens with thumbnails, and rooms on LiveKit-protocol servers.
// With synthetic sources on (machines without devices, CI), the devices are
// test devices (a speaker, two microphones, two cameras, which tests may replace)
// and every local track is a test pattern.
class SystemMediaEngine final : public MediaEngine {
    Q_OBJECT
public:
    using Settings = MediaEngineSettings;
    explicit SystemMediaEngine(Settings settings, QObject *parent = nullptr);
    ~SystemMediaEngine() override;

    [[nodiscard]] std::unique_ptr<MediaRoom> createRoom(RoomOptions options) override;
    QCoro::Task<MediaResultOf<QList<MediaDevice>>> enumerateDevices() override;
    QCoro::Task<MediaResult> selectAudioInput(MediaDevice device) override;
    QCoro::Task<MediaResult> selectAudioOutput(MediaDevice device) override;
    QCoro::Task<MediaResultOf<Shared<LocalTrack>>>
    createMicrophoneTrack(AudioCaptureOptions options) override;
    QCoro::Task<MediaResultOf<Shared<LocalTrack>>>
    createCameraTrack(CameraCaptureOptions options) override;
    QCoro::Task<MediaResultOf<Shared<LocalTrack>>>
    createScreenShareTrack(ScreenShareCaptureOptions options) override;
    QCoro::Task<MediaResultOf<QList<CaptureSource>>>
    captureSources(QList<CaptureSourceKind> kinds) override;
    void updateCaptureSources(QList<CaptureSourceKind> kinds) override;
    [[nodiscard]] MediaResultOf<std::unique_ptr<MicrophoneLevels>>
    recordMicrophoneLevels(const AudioCaptureOptions &options) override;
    [[nodiscard]] std::shared_ptr<BackgroundFilter> backgroundFilter() override;
    [[nodiscard]] QString playbackSink(const QString &deviceId) const override;

    [[nodiscard]] QString selectedAudioInput() const { return m_audioInput; }
    // With synthetic sources: the devices listed now, and a new list reported as the system
    // reports a device plugged or unplugged.
    [[nodiscard]] QList<MediaDevice> syntheticDevices() const { return m_syntheticDevices; }
    void setSyntheticDevices(QList<MediaDevice> devices);
    [[nodiscard]] QString selectedAudioOutput() const { return m_audioOutput; }

private:
    [[nodiscard]] QList<MediaDevice> currentDevices() const;
    // Whether a device of that kind has the id now; an empty id asks for any of the kind.
    [[nodiscard]] bool hasDevice(const QString &kind, const QString &deviceId) const;
    [[nodiscard]] QList<CaptureSource> qtScreens(bool thumbnails) const;
    QCoro::Task<QList<CaptureSource>> listSources(QList<CaptureSourceKind> kinds, bool thumbnails);
    QCoro::Task<> reportFreshSources(QList<CaptureSourceKind> kinds);
    // Keeps the latest listing of these kinds, the others' as they were.
    void remember(const QList<CaptureSourceKind> &kinds, const QList<CaptureSource> &fresh);
    [[nodiscard]] bool sharesRealScreens() const
    {
        return !m_settings.syntheticSources || m_settings.realScreenCapture;
    }
    MediaResultOf<Shared<LocalTrack>> makeTrack(TrackSource source, CaptureOptions options,
                                                const QString &kind, const QString &deviceId,
                                                QSize size, int frameRate) const;

    Settings m_settings;
    QMediaDevices m_systemDevices;
    QList<MediaDevice> m_syntheticDevices; // with synthetic sources only
    QString m_audioInput;
    QString m_audioOutput;
    X11CaptureSources m_x11;
    QList<CaptureSource> m_lastSources;
    bool m_updating = false; // a fresh listing is on its way; further asks wait for it
    std::shared_ptr<BackgroundFilter> m_filter;
};

} // namespace kelvara::platform::media
