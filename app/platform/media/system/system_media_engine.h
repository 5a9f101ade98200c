#pragma once

#include "platform/media/media_engine.h"
#include "platform/media/media_engine_settings.h"

#include <QMediaDevices>

#include <optional>

namespace kelvara::platform::media {

class InProcessBackgroundFilter;

// The engine of the running application: device lists and their changes from
// the system, screens with thumbnails, and rooms on LiveKit-protocol servers.
// With synthetic sources on (machines without devices, CI), the devices are
// test devices (a speaker, two microphones, two cameras, which tests plug and
// unplug) and every local track is a test pattern.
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
    [[nodiscard]] std::shared_ptr<BackgroundFilter> backgroundFilter() override;
    [[nodiscard]] QString playbackSink(const QString &deviceId) const override;
    [[nodiscard]] TestDevices *testDevices() override;

    [[nodiscard]] QString selectedAudioInput() const { return m_audioInput; }
    [[nodiscard]] QString selectedAudioOutput() const { return m_audioOutput; }

private:
    [[nodiscard]] QList<MediaDevice> currentDevices() const;
    // Whether a device of that kind has the id now; an empty id asks for any of the kind.
    [[nodiscard]] bool hasDevice(const QString &kind, const QString &deviceId) const;
    [[nodiscard]] QList<CaptureSource> screens() const;
    [[nodiscard]] QList<CaptureSource> listSources(const QList<CaptureSourceKind> &kinds) const;
    MediaResultOf<Shared<LocalTrack>> makeTrack(TrackSource source, CaptureOptions options,
                                                const QString &kind, const QString &deviceId,
                                                QSize size, int frameRate) const;

    Settings m_settings;
    QMediaDevices m_systemDevices;
    std::optional<TestDevices> m_testDevices; // with synthetic sources only
    QString m_audioInput;
    QString m_audioOutput;
    QList<CaptureSource> m_lastSources;
    std::shared_ptr<InProcessBackgroundFilter> m_filter;
};

} // namespace kelvara::platform::media
