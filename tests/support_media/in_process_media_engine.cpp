/*
 * Answers the media engine's requests from lists that a test sets: devices in m_devices, capture
 * sources in m_sources. Track creation first checks that the wanted device or source is in its
 * list and then goes through makeTrack, which also gives the track a check for later switches.
 * Source listings can be held back and released by number, so that a test decides the order of the
 * answers.
 */
#include "support_media/in_process_media_engine.h"

#include "support_media/in_process_background_filter.h"
#include "support_media/in_process_local_track.h"
#include "support_media/in_process_media_room.h"

#include <QPointer>

#include <qcorosignal.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

InProcessMediaEngine::InProcessMediaEngine(InProcessMediaHub &hub, QObject *parent)
    : MediaEngine(parent)
    , m_hub(hub)
    , m_devices({}, [this](const QList<MediaDevice> &devices) { Q_EMIT devicesChanged(devices); })
{
}

InProcessMediaEngine::~InProcessMediaEngine() = default;

std::unique_ptr<MediaRoom> InProcessMediaEngine::createRoom(RoomOptions options)
{
    return std::make_unique<InProcessMediaRoom>(*this, m_hub, std::move(options));
}

QCoro::Task<MediaResultOf<QList<MediaDevice>>> InProcessMediaEngine::enumerateDevices()
{
    co_return m_devices.list();
}

QCoro::Task<MediaResult> InProcessMediaEngine::selectAudioInput(MediaDevice device)
{
    if (!hasDevice(kAudioInputKind, device.deviceId))
        co_return mediaFailure(MediaError::Code::DeviceUnavailable,
                               u"No microphone "_s + device.deviceId);
    m_selectedAudioInput = device.deviceId;
    co_return mediaOk();
}

QCoro::Task<MediaResult> InProcessMediaEngine::selectAudioOutput(MediaDevice device)
{
    if (!hasDevice(kAudioOutputKind, device.deviceId))
        co_return mediaFailure(MediaError::Code::DeviceUnavailable,
                               u"No speaker "_s + device.deviceId);
    m_selectedAudioOutput = device.deviceId;
    co_return mediaOk();
}

// An empty id stands for any device of the kind, so it fails only when there is none. With one
// camera "cam1", the ids "" and "cam1" are found and "cam2" is not.
bool InProcessMediaEngine::hasDevice(const QString &kind, const QString &deviceId) const
{
    return std::ranges::any_of(m_devices.list(), [&](const MediaDevice &device) {
        return device.kind == kind && (deviceId.isEmpty() || device.deviceId == deviceId);
    });
}

MediaResultOf<Shared<LocalTrack>> InProcessMediaEngine::makeTrack(TrackSource source,
                                                                  const QString &kind,
                                                                  CaptureOptions options,
                                                                  const QString &deviceId)
{
    if (!kind.isEmpty() && !hasDevice(kind, deviceId))
        return mediaFailure(MediaError::Code::DeviceUnavailable, u"No "_s + kind + u" device"_s);
    // An empty kind means a screen share, whose ids are looked up among the capture sources. The
    // lambda outlives this call: it copies kind, and it reads the engine's lists as they are when
    // it is asked, so the engine must still exist then.
    auto exists = [this, kind](const QString &id) {
        return kind.isEmpty()
                   ? std::ranges::any_of(m_sources, [&](const auto &s) { return s.id == id; })
                   : hasDevice(kind, id);
    };
    return Shared<LocalTrack>{
        std::make_shared<InProcessLocalTrack>(source, std::move(options), std::move(exists))};
}

QCoro::Task<MediaResultOf<Shared<LocalTrack>>>
InProcessMediaEngine::createMicrophoneTrack(AudioCaptureOptions options)
{
    const QString id = options.deviceId;
    co_return makeTrack(TrackSource::Microphone, kAudioInputKind, options, id);
}

QCoro::Task<MediaResultOf<Shared<LocalTrack>>>
InProcessMediaEngine::createCameraTrack(CameraCaptureOptions options)
{
    // Counted before the device check, so a request that fails for want of a camera counts too.
    ++m_cameraOpens;
    const QString id = options.deviceId;
    co_return makeTrack(TrackSource::Camera, kVideoInputKind, options, id);
}

QCoro::Task<MediaResultOf<Shared<LocalTrack>>>
InProcessMediaEngine::createScreenShareTrack(ScreenShareCaptureOptions options)
{
    // An empty source id is let through, so a share can start without naming a source.
    if (!options.sourceId.isEmpty() &&
        std::ranges::none_of(m_sources, [&](const auto &s) { return s.id == options.sourceId; }))
        co_return mediaFailure(MediaError::Code::NotFound,
                               u"No capture source "_s + options.sourceId);
    co_return makeTrack(TrackSource::ScreenShareVideo, {}, options, {});
}

QCoro::Task<MediaResultOf<QList<CaptureSource>>>
InProcessMediaEngine::captureSources(QList<CaptureSourceKind> kinds)
{
    if (m_holdListings) {
        const int listing = ++m_lastListing;
        m_heldListings.append(listing);
        QPointer<InProcessMediaEngine> self(this);
        // Every waiting listing wakes on each release and goes back to waiting unless the number
        // is its own. With 1, 2 and 3 held, releasing 2 wakes all three and only 2 leaves the
        // loop. Numbers start at 1, so the initial 0 never matches. The engine may be gone after
        // the wait, so self is checked before any member is read.
        for (int released = 0; released != listing;) {
            released = co_await qCoro(this, &InProcessMediaEngine::listingReleased);
            if (!self)
                co_return mediaFailure(MediaError::Code::Closed, u"The engine is gone"_s);
        }
    }
    QList<CaptureSource> result;
    for (const auto &source : m_sources) {
        if (kinds.contains(source.kind))
            result.append(source);
    }
    co_return result;
}

void InProcessMediaEngine::updateCaptureSources(QList<CaptureSourceKind>)
{
    ++m_updates;
}

void InProcessMediaEngine::setBackgroundFilterSupported(bool supported)
{
    // Code that already holds the previous filter keeps it, along with the commands recorded
    // there.
    m_filter = std::make_shared<InProcessBackgroundFilter>(supported);
}

std::shared_ptr<BackgroundFilter> InProcessMediaEngine::backgroundFilter()
{
    if (!m_filter)
        m_filter = std::make_shared<InProcessBackgroundFilter>();
    return m_filter;
}

void InProcessMediaEngine::setDevices(QList<MediaDevice> devices)
{
    m_devices.replaceAll(std::move(devices));
}

void InProcessMediaEngine::releaseListing(int index)
{
    // The index must be below heldListings(). The entry is taken out before the signal goes out,
    // so later ones move down: with 1, 2 and 3 held, releasing index 1 twice answers 2 and then 3.
    Q_EMIT listingReleased(m_heldListings.takeAt(index));
}

void InProcessMediaEngine::setCaptureSources(QList<CaptureSource> sources)
{
    // The new list is in place before the changes are reported, so a listener that asks for the
    // sources gets the new ones.
    const auto previous = std::exchange(m_sources, std::move(sources));
    reportCaptureSourceChanges(previous, m_sources);
}

} // namespace kelvara::platform::media
