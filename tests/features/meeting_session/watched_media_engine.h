#pragma once

#include "platform/media/media_room.h"
#include "platform/media/system/system_media_engine.h"
#include "support_media/test_devices.h"

#include <QList>
#include <QPointer>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace kelvara::testing {

// The running application's engine on test devices, keeping an eye on what it hands out: how
// many local tracks still hold their device and how many rooms still exist.
class WatchedMediaEngine final : public platform::media::MediaEngine {
public:
    // Test devices; screens and windows too when the settings say so.
    explicit WatchedMediaEngine(platform::media::MediaEngineSettings settings = {
                                    .syntheticSources = true});

    [[nodiscard]] int openTracks() const;
    [[nodiscard]] int liveRooms() const;
    [[nodiscard]] int tracksMade() const { return int(m_tracks.size()); }
    // Camera tracks asked for so far, started or not yet.
    [[nodiscard]] int camerasAsked() const { return m_camerasAsked; }
    // The newest local track of that source, if it is still held somewhere.
    [[nodiscard]] std::shared_ptr<platform::media::LocalTrack>
    lastTrack(platform::media::TrackSource source) const;
    // Camera tracks fail to start from now on (or start again).
    void setCameraBroken(bool broken) { m_cameraBroken = broken; }
    // Camera tracks take this long to start, as a real device does.
    void setCameraDelay(std::chrono::milliseconds delay) { m_cameraDelay = delay; }
    // The filter handed out from now on in place of the engine's own.
    void setBackgroundFilter(std::shared_ptr<platform::media::BackgroundFilter> filter)
    {
        m_filter = std::move(filter);
    }
    // The level recorder hears this capture bin from now on. Until then it hears nothing: the
    // test microphones' steady tone would ask for the microphone in every handset meeting.
    void setLevelSource(QString captureDescription)
    {
        m_levelSource = std::move(captureDescription);
    }
    // Rooms made from now on reconnect this often, each try this long, whatever their caller
    // asks: a long loss ends within seconds.
    void limitReconnects(int attempts, std::chrono::milliseconds perAttempt)
    {
        m_reconnectLimit = {attempts, perAttempt};
    }

    // Plugs and unplugs the test devices (null without synthetic sources); the change reaches
    // whoever listens to this engine.
    [[nodiscard]] platform::media::TestDevices *testDevices()
    {
        return m_devices ? &*m_devices : nullptr;
    }
    [[nodiscard]] std::unique_ptr<platform::media::MediaRoom>
    createRoom(platform::media::RoomOptions options) override;
    QCoro::Task<platform::media::MediaResultOf<QList<platform::media::MediaDevice>>>
    enumerateDevices() override;
    QCoro::Task<platform::media::MediaResult>
    selectAudioInput(platform::media::MediaDevice device) override;
    QCoro::Task<platform::media::MediaResult>
    selectAudioOutput(platform::media::MediaDevice device) override;
    QCoro::Task<
        platform::media::MediaResultOf<platform::media::Shared<platform::media::LocalTrack>>>
    createMicrophoneTrack(platform::media::AudioCaptureOptions options) override;
    QCoro::Task<
        platform::media::MediaResultOf<platform::media::Shared<platform::media::LocalTrack>>>
    createCameraTrack(platform::media::CameraCaptureOptions options) override;
    QCoro::Task<
        platform::media::MediaResultOf<platform::media::Shared<platform::media::LocalTrack>>>
    createScreenShareTrack(platform::media::ScreenShareCaptureOptions options) override;
    QCoro::Task<platform::media::MediaResultOf<QList<platform::media::CaptureSource>>>
    captureSources(QList<platform::media::CaptureSourceKind> kinds) override;
    void updateCaptureSources(QList<platform::media::CaptureSourceKind> kinds) override;
    [[nodiscard]] platform::media::MediaResultOf<std::unique_ptr<platform::media::MicrophoneLevels>>
    recordMicrophoneLevels(const platform::media::AudioCaptureOptions &options) override;
    [[nodiscard]] std::shared_ptr<platform::media::BackgroundFilter> backgroundFilter() override;
    [[nodiscard]] QString playbackSink(const QString &deviceId) const override;

private:
    using TrackResult =
        platform::media::MediaResultOf<platform::media::Shared<platform::media::LocalTrack>>;
    TrackResult keep(TrackResult made);

    platform::media::SystemMediaEngine m_engine;
    std::optional<platform::media::TestDevices> m_devices;
    QList<std::weak_ptr<platform::media::LocalTrack>> m_tracks;
    std::shared_ptr<platform::media::BackgroundFilter> m_filter;
    QList<QPointer<platform::media::MediaRoom>> m_rooms;
    bool m_cameraBroken = false;
    int m_camerasAsked = 0;
    std::chrono::milliseconds m_cameraDelay{0};
    std::optional<std::pair<int, std::chrono::milliseconds>> m_reconnectLimit;
    std::optional<QString> m_levelSource;
};

} // namespace kelvara::testing
