/*
 * Wraps a real system engine for tests, passing device and capture calls on to it and keeping weak
 * references to the tracks and rooms it returns, so a test can count what is still alive. The
 * three track factories record successful results through one helper, while createRoom records its
 * room directly. Camera failure and delay, the background filter, the level source and the
 * reconnect limit are read when the matching factory runs, so changing them leaves objects already
 * handed out as they were.
 */
#include "features/meeting_session/watched_media_engine.h"

#include "platform/media/livekit/livekit_media_room.h"
#include "platform/media/system/microphone_level_recorder.h"

#include <qcoro/qcorotimer.h>

using namespace Qt::StringLiterals;

namespace kelvara::testing {

using namespace platform::media;

WatchedMediaEngine::WatchedMediaEngine(MediaEngineSettings settings)
    : m_engine(settings)
{
    // Without synthetic sources m_devices stays empty and testDevices() returns null. The callback
    // hands each changed list to the wrapped engine, whose own signals are relayed by the
    // connections below.
    if (settings.syntheticSources)
        m_devices.emplace(m_engine.syntheticDevices(), [this](const QList<MediaDevice> &devices) {
            m_engine.setSyntheticDevices(devices);
        });
    QObject::connect(&m_engine, &MediaEngine::devicesChanged, this, &MediaEngine::devicesChanged);
    QObject::connect(&m_engine, &MediaEngine::captureSourceAdded, this,
                     &MediaEngine::captureSourceAdded);
    QObject::connect(&m_engine, &MediaEngine::captureSourceRemoved, this,
                     &MediaEngine::captureSourceRemoved);
    QObject::connect(&m_engine, &MediaEngine::captureSourceChanged, this,
                     &MediaEngine::captureSourceChanged);
}

int WatchedMediaEngine::openTracks() const
{
    // Expired references and stopped tracks are left out. With three tracks made, one released and
    // one stopped, this gives 1 while tracksMade() still says 3.
    return int(std::ranges::count_if(m_tracks, [](const std::weak_ptr<LocalTrack> &made) {
        const auto track = made.lock();
        return track && !track->isStopped();
    }));
}

int WatchedMediaEngine::liveRooms() const
{
    // A QPointer turns null when its room is destroyed, so dead rooms drop out of the count
    // without being removed from the list.
    return int(
        std::ranges::count_if(m_rooms, [](const QPointer<MediaRoom> &room) { return room; }));
}

std::shared_ptr<LocalTrack> WatchedMediaEngine::lastTrack(TrackSource source) const
{
    // Tracks are appended as they are made, so walking backwards meets the newest first. A stopped
    // track still matches while someone holds it.
    for (auto it = m_tracks.crbegin(); it != m_tracks.crend(); ++it) {
        auto track = it->lock();
        if (track && track->source() == source)
            return track;
    }
    return nullptr;
}

WatchedMediaEngine::TrackResult WatchedMediaEngine::keep(TrackResult made)
{
    // A failure passes through unrecorded. The list stores weak references, so watching a track
    // does not keep it alive.
    if (made)
        m_tracks.append(made->ptr);
    return made;
}

namespace {

// A room whose connection follows the engine's limit on reconnecting.
class LimitedReconnectRoom final : public LiveKitMediaRoom {
public:
    LimitedReconnectRoom(MediaEngine &engine, RoomOptions options,
                         std::pair<int, std::chrono::milliseconds> limit)
        : LiveKitMediaRoom(engine, std::move(options))
        , m_limit(limit)
    {
    }
    QCoro::Task<MediaResult> connect(QUrl serverUrl, QString token, ConnectOptions options) override
    {
        // The caller's values are overwritten: after limitReconnects(2, 1500ms) the connection
        // gets 2 attempts and a timeout of 1500.
        options.maxReconnectAttempts = m_limit.first;
        options.connectTimeoutMs = int(m_limit.second.count());
        return LiveKitMediaRoom::connect(std::move(serverUrl), std::move(token), options);
    }

private:
    std::pair<int, std::chrono::milliseconds> m_limit;
};

} // namespace

std::unique_ptr<MediaRoom> WatchedMediaEngine::createRoom(RoomOptions options)
{
    // The limit is copied into the room, so a later limitReconnects() does not reach it. Either
    // kind of room is built on the wrapped engine, not on this one.
    std::unique_ptr<MediaRoom> room =
        m_reconnectLimit ? std::make_unique<LimitedReconnectRoom>(m_engine, std::move(options),
                                                                  *m_reconnectLimit)
                         : m_engine.createRoom(std::move(options));
    m_rooms.append(room.get());
    return room;
}

QCoro::Task<MediaResultOf<QList<MediaDevice>>> WatchedMediaEngine::enumerateDevices()
{
    return m_engine.enumerateDevices();
}

QCoro::Task<MediaResult> WatchedMediaEngine::selectAudioInput(MediaDevice device)
{
    return m_engine.selectAudioInput(std::move(device));
}

QCoro::Task<MediaResult> WatchedMediaEngine::selectAudioOutput(MediaDevice device)
{
    return m_engine.selectAudioOutput(std::move(device));
}

QCoro::Task<WatchedMediaEngine::TrackResult>
WatchedMediaEngine::createMicrophoneTrack(AudioCaptureOptions options)
{
    auto made = co_await m_engine.createMicrophoneTrack(std::move(options));
    co_return keep(std::move(made));
}

QCoro::Task<WatchedMediaEngine::TrackResult>
WatchedMediaEngine::createCameraTrack(CameraCaptureOptions options)
{
    ++m_camerasAsked;
    if (m_cameraDelay.count() > 0)
        co_await QCoro::sleepFor(m_cameraDelay);
    // Checked after the delay, so setCameraBroken() called while a camera is still starting
    // decides that start too.
    if (m_cameraBroken)
        co_return mediaFailure(MediaError::Code::DeviceUnavailable, u"The camera is broken"_s);
    auto made = co_await m_engine.createCameraTrack(std::move(options));
    co_return keep(std::move(made));
}

QCoro::Task<WatchedMediaEngine::TrackResult>
WatchedMediaEngine::createScreenShareTrack(ScreenShareCaptureOptions options)
{
    auto made = co_await m_engine.createScreenShareTrack(std::move(options));
    co_return keep(std::move(made));
}

QCoro::Task<MediaResultOf<QList<CaptureSource>>>
WatchedMediaEngine::captureSources(QList<CaptureSourceKind> kinds)
{
    return m_engine.captureSources(std::move(kinds));
}

void WatchedMediaEngine::updateCaptureSources(QList<CaptureSourceKind> kinds)
{
    m_engine.updateCaptureSources(std::move(kinds));
}

MediaResultOf<std::unique_ptr<MicrophoneLevels>>
WatchedMediaEngine::recordMicrophoneLevels(const AudioCaptureOptions &options)
{
    // Without a source this uses the base class's answer rather than m_engine's, which keeps the
    // wrapped engine's recorder out of the test.
    if (!m_levelSource)
        return MediaEngine::recordMicrophoneLevels(options);
    return std::make_unique<MicrophoneLevelRecorder>(*m_levelSource);
}

std::shared_ptr<BackgroundFilter> WatchedMediaEngine::backgroundFilter()
{
    return m_filter ? m_filter : m_engine.backgroundFilter();
}

QString WatchedMediaEngine::playbackSink(const QString &deviceId) const
{
    return m_engine.playbackSink(deviceId);
}

} // namespace kelvara::testing
