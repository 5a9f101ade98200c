#include "platform/media/system/system_media_engine.h"

#include "base/state/detach.h"
#include "platform/media/livekit/livekit_media_room.h"
#include "platform/media/system/device_local_track.h"
#include "platform/media/system/microphone_level_recorder.h"
#include "platform/media/system/synthetic_local_track.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

namespace {

QString idOf(const QByteArray &id)
{
    return QString::fromUtf8(id);
}

QList<MediaDevice> firstSyntheticDevices()
{
    const QString group = u"synthetic"_s;
    return {{u"synthetic-speaker"_s, u"Test speaker"_s, kAudioOutputKind, group},
            {u"synthetic-microphone"_s, u"Test microphone"_s, kAudioInputKind, group},
            {kSecondTestMicrophone.toString(), u"Test microphone 2"_s, kAudioInputKind, group},
            {u"synthetic-camera"_s, u"Test camera"_s, kVideoInputKind, group},
            {kSecondTestCamera.toString(), u"Test camera 2"_s, kVideoInputKind, group}};
}

// No frame filter on this platform: the commands are taken, frames pass.
class UnfilteredBackground final : public BackgroundFilter {
public:
    [[nodiscard]] bool isSupported() const override { return false; }
    QCoro::Task<MediaResult> setBlurLevel(int) override { co_return mediaOk(); }
    QCoro::Task<MediaResult> setBackgroundImage(QByteArray) override { co_return mediaOk(); }
    QCoro::Task<MediaResult> resetEffects() override { co_return mediaOk(); }
    [[nodiscard]] QImage process(const QImage &frame) const override { return frame; }
};

} // namespace

SystemMediaEngine::SystemMediaEngine(Settings settings, QObject *parent)
    : MediaEngine(parent)
    , m_settings(settings)
    , m_x11(settings.thumbnailSize)
{
    if (m_settings.syntheticSources) {
        m_syntheticDevices = firstSyntheticDevices();
        return;
    }
    auto changed = [this] { Q_EMIT devicesChanged(currentDevices()); };
    QObject::connect(&m_systemDevices, &QMediaDevices::audioInputsChanged, this, changed);
    QObject::connect(&m_systemDevices, &QMediaDevices::audioOutputsChanged, this, changed);
    QObject::connect(&m_systemDevices, &QMediaDevices::videoInputsChanged, this, changed);
}

SystemMediaEngine::~SystemMediaEngine() = default;

std::unique_ptr<MediaRoom> SystemMediaEngine::createRoom(RoomOptions options)
{
    return std::make_unique<LiveKitMediaRoom>(*this, std::move(options));
}

QList<MediaDevice> SystemMediaEngine::currentDevices() const
{
    if (m_settings.syntheticSources)
        return m_syntheticDevices;
    QList<MediaDevice> devices;
    for (const auto &output : QMediaDevices::audioOutputs())
        devices.append({idOf(output.id()), output.description(), kAudioOutputKind, {}});
    for (const auto &input : QMediaDevices::audioInputs())
        devices.append({idOf(input.id()), input.description(), kAudioInputKind, {}});
    for (const auto &camera : QMediaDevices::videoInputs())
        devices.append({idOf(camera.id()), camera.description(), kVideoInputKind, {}});
    return devices;
}

QCoro::Task<MediaResultOf<QList<MediaDevice>>> SystemMediaEngine::enumerateDevices()
{
    co_return currentDevices();
}

QCoro::Task<MediaResult> SystemMediaEngine::selectAudioInput(MediaDevice device)
{
    const auto devices = currentDevices();
    if (std::ranges::none_of(devices, [&](const auto &d) { return d.deviceId == device.deviceId; }))
        co_return mediaFailure(MediaError::Code::DeviceUnavailable, u"No such microphone"_s);
    m_audioInput = device.deviceId;
    co_return mediaOk();
}

QCoro::Task<MediaResult> SystemMediaEngine::selectAudioOutput(MediaDevice device)
{
    const auto devices = currentDevices();
    if (std::ranges::none_of(devices, [&](const auto &d) { return d.deviceId == device.deviceId; }))
        co_return mediaFailure(MediaError::Code::DeviceUnavailable, u"No such speaker"_s);
    m_audioOutput = device.deviceId;
    co_return mediaOk();
}

bool SystemMediaEngine::hasDevice(const QString &kind, const QString &deviceId) const
{
    const auto devices = currentDevices();
    return std::ranges::any_of(devices, [&](const auto &d) {
        return d.kind == kind && (deviceId.isEmpty() || d.deviceId == deviceId);
    });
}

MediaResultOf<Shared<LocalTrack>>
SystemMediaEngine::makeTrack(TrackSource source, CaptureOptions options, const QString &kind,
                             const QString &deviceId, QSize size, int frameRate) const
{
    if (!kind.isEmpty() && !hasDevice(kind, deviceId))
        return mediaFailure(MediaError::Code::DeviceUnavailable, u"No such device"_s);
    std::shared_ptr<LocalTrack> track;
    const bool realScreen = source == TrackSource::ScreenShareVideo && sharesRealScreens();
    if (m_settings.syntheticSources && !realScreen)
        track = std::make_shared<SyntheticLocalTrack>(source, std::move(options), size, frameRate);
    else
        track = std::make_shared<DeviceLocalTrack>(source, std::move(options));
    // A camera or microphone switches only to a device that is there: an unknown one is
    // refused before the running source is touched.
    if (!kind.isEmpty()) {
        track->setDeviceCheck(
            [engine = QPointer<const SystemMediaEngine>(this), kind](const QString &id) {
                return engine && engine->hasDevice(kind, id);
            });
    }
    return Shared<LocalTrack>{std::move(track)};
}

QCoro::Task<MediaResultOf<Shared<LocalTrack>>>
SystemMediaEngine::createMicrophoneTrack(AudioCaptureOptions options)
{
    const QString id = options.deviceId;
    co_return makeTrack(TrackSource::Microphone, options, kAudioInputKind, id, {}, 0);
}

// The microphone's own capture bin, as a track of it would send it; without a device named, the
// one chosen for capture.
MediaResultOf<std::unique_ptr<MicrophoneLevels>>
SystemMediaEngine::recordMicrophoneLevels(const AudioCaptureOptions &options)
{
    AudioCaptureOptions chosen = options;
    if (chosen.deviceId.isEmpty())
        chosen.deviceId = m_audioInput;
    const QString id = chosen.deviceId;
    const auto track = makeTrack(TrackSource::Microphone, chosen, kAudioInputKind, id, {}, 0);
    if (!track)
        return std::unexpected(track.error());
    return std::make_unique<MicrophoneLevelRecorder>((*track)->captureDescription());
}

QCoro::Task<MediaResultOf<Shared<LocalTrack>>>
SystemMediaEngine::createCameraTrack(CameraCaptureOptions options)
{
    const QString id = options.deviceId;
    const QSize size = options.resolution;
    const int rate = options.maxCaptureFrameRate;
    co_return makeTrack(TrackSource::Camera, options, kVideoInputKind, id, size, rate);
}

QCoro::Task<MediaResultOf<Shared<LocalTrack>>>
SystemMediaEngine::createScreenShareTrack(ScreenShareCaptureOptions options)
{
    QPointer<SystemMediaEngine> self(this);
    if (!options.sourceId.isEmpty() && sharesRealScreens()) {
        auto listing = listSources({CaptureSourceKind::Screen, CaptureSourceKind::Window}, false);
        const QList<CaptureSource> present = co_await listing;
        if (!self)
            co_return mediaFailure(MediaError::Code::Closed, u"The media engine is gone"_s);
        if (std::ranges::none_of(present, [&](const auto &s) { return s.id == options.sourceId; }))
            co_return mediaFailure(MediaError::Code::DeviceUnavailable,
                                   u"No such screen or window"_s);
    }
    const QSize size = options.resolution;
    const int rate = options.encoding.maxFrameRate;
    co_return makeTrack(TrackSource::ScreenShareVideo, options, {}, {}, size, rate);
}

QList<CaptureSource> SystemMediaEngine::qtScreens(bool thumbnails) const
{
    QList<CaptureSource> sources;
    const auto all = QGuiApplication::screens();
    for (qsizetype i = 0; i < all.size(); ++i) {
        QScreen *screen = all[i];
        CaptureSource source{
            u"screen:"_s + QString::number(i), screen->name(), CaptureSourceKind::Screen, {}};
        // A small grab: the picker shows it, nothing is kept at full size.
        const QPixmap grab = thumbnails ? screen->grabWindow(0) : QPixmap();
        if (!grab.isNull())
            source.thumbnail =
                grab.scaled(m_settings.thumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .toImage();
        sources.append(source);
    }
    return sources;
}

QCoro::Task<QList<CaptureSource>> SystemMediaEngine::listSources(QList<CaptureSourceKind> kinds,
                                                                 bool thumbnails)
{
    if (X11CaptureSources::available()) {
        auto listing = m_x11.list(std::move(kinds), thumbnails);
        co_return co_await listing;
    }
    // Without X11 (offscreen, other desktops) only Qt's screens are known; Qt grabs them on
    // the UI thread alone.
    co_return kinds.contains(CaptureSourceKind::Screen) ? qtScreens(thumbnails)
                                                        : QList<CaptureSource>{};
}

void SystemMediaEngine::remember(const QList<CaptureSourceKind> &kinds,
                                 const QList<CaptureSource> &fresh)
{
    m_lastSources.removeIf([&](const CaptureSource &s) { return kinds.contains(s.kind); });
    m_lastSources += fresh;
}

QCoro::Task<MediaResultOf<QList<CaptureSource>>>
SystemMediaEngine::captureSources(QList<CaptureSourceKind> kinds)
{
    QPointer<SystemMediaEngine> self(this);
    auto listing = listSources(kinds, true);
    const QList<CaptureSource> result = co_await listing;
    if (self)
        remember(kinds, result);
    co_return result;
}

QCoro::Task<> SystemMediaEngine::reportFreshSources(QList<CaptureSourceKind> kinds)
{
    QPointer<SystemMediaEngine> self(this);
    m_updating = true;
    auto listing = listSources(kinds, true);
    const QList<CaptureSource> fresh = co_await listing;
    if (!self)
        co_return;
    m_updating = false;
    QList<CaptureSource> before = m_lastSources;
    before.removeIf([&](const CaptureSource &s) { return !kinds.contains(s.kind); });
    remember(kinds, fresh);
    reportCaptureSourceChanges(before, fresh);
}

void SystemMediaEngine::updateCaptureSources(QList<CaptureSourceKind> kinds)
{
    // A slow display answers one ask at a time instead of piling them up.
    if (m_updating)
        return;
    detach(reportFreshSources(std::move(kinds)), u"Media engine: capture sources"_s);
}

QString SystemMediaEngine::playbackSink(const QString &deviceId) const
{
    // Machines without devices (CI) play nothing.
    if (m_settings.syntheticSources)
        return {};
#ifdef Q_OS_WIN
    const QString sink = u"wasapi2sink low-latency=true"_s;
#else
    const QString sink = u"pulsesink"_s;
#endif
    if (deviceId.isEmpty())
        return u"autoaudiosink"_s;
    const auto devices = currentDevices();
    if (std::ranges::none_of(devices, [&](const auto &d) {
            return d.kind == kAudioOutputKind && d.deviceId == deviceId;
        }))
        return u"autoaudiosink"_s;
    return sink + u" device="_s + quotedForPipeline(deviceId);
}

void SystemMediaEngine::setSyntheticDevices(QList<MediaDevice> devices)
{
    if (!m_settings.syntheticSources)
        return;
    m_syntheticDevices = std::move(devices);
    Q_EMIT devicesChanged(m_syntheticDevices);
}

std::shared_ptr<BackgroundFilter> SystemMediaEngine::backgroundFilter()
{
    if (!m_filter)
        m_filter = std::make_shared<UnfilteredBackground>();
    return m_filter;
}

} // namespace kelvara::platform::media
