#pragma once

#include "platform/media/media_engine.h"
#include "support_media/test_devices.h"

namespace kelvara::platform::media {

class InProcessMediaHub;
class InProcessBackgroundFilter;

// A media engine for tests of the code above it: devices and capture sources
// are what the test sets, tracks carry the frames the test pushes, and rooms
// meet in the given hub.
class InProcessMediaEngine final : public MediaEngine {
    Q_OBJECT
public:
    explicit InProcessMediaEngine(InProcessMediaHub &hub, QObject *parent = nullptr);
    ~InProcessMediaEngine() override;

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

    // Test controls. Replacing, plugging or unplugging the devices emits devicesChanged.
    [[nodiscard]] TestDevices *testDevices() { return &m_devices; }
    void setDevices(QList<MediaDevice> devices);
    // Replacing the sources emits added, removed and changed as an update would.
    void setCaptureSources(QList<CaptureSource> sources);
    // A new filter from now on, one that says the machine can (or cannot) filter frames.
    void setBackgroundFilterSupported(bool supported);
    [[nodiscard]] QString selectedAudioInput() const { return m_selectedAudioInput; }
    [[nodiscard]] QString selectedAudioOutput() const { return m_selectedAudioOutput; }
    [[nodiscard]] int captureSourceUpdates() const { return m_updates; }
    // Camera tracks asked for so far: what would have turned a camera light on.
    [[nodiscard]] int cameraOpens() const { return m_cameraOpens; }
    // While held, listings wait to be released one by one, in the order the test picks: a
    // slow desktop whose answers may overtake each other.
    void holdCaptureSourceListings(bool hold) { m_holdListings = hold; }
    [[nodiscard]] int heldListings() const { return int(m_heldListings.size()); }
    // Lets the index-th waiting listing (oldest first) answer with the sources set now.
    void releaseListing(int index);

Q_SIGNALS:
    void listingReleased(int listing);

private:
    [[nodiscard]] bool hasDevice(const QString &kind, const QString &deviceId) const;
    MediaResultOf<Shared<LocalTrack>> makeTrack(TrackSource source, const QString &kind,
                                                CaptureOptions options, const QString &deviceId);

    InProcessMediaHub &m_hub;
    TestDevices m_devices;
    QList<CaptureSource> m_sources;
    QString m_selectedAudioInput;
    QString m_selectedAudioOutput;
    int m_updates = 0;
    int m_cameraOpens = 0;
    bool m_holdListings = false;
    QList<int> m_heldListings;
    int m_lastListing = 0;
    std::shared_ptr<InProcessBackgroundFilter> m_filter;
};

} // namespace kelvara::platform::media
