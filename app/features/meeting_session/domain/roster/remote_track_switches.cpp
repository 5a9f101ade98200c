/*
 * Turns meeting choices into subscribe and enable requests for remote publications, and moves
 * local tracks between devices. The bulk functions collect a request only for publications whose
 * state differs from the wanted one, then wait for the whole batch. A QCoro task starts running
 * when it is created, so the requests overlap although they are awaited one after another.
 * Failures are logged and not passed on, so one refused request does not stop the others.
 */
#include "features/meeting_session/domain/roster/remote_track_switches.h"

#include "platform/media/media_track.h"

#include <QLoggingCategory>

#include <QCoroTask>

using namespace Qt::StringLiterals;

namespace kelvara::room {
namespace {

Q_LOGGING_CATEGORY(lcTracks, "kelvara.room.tracks", QtInfoMsg)

using platform::media::MediaResult;
using platform::media::MediaRoom;
using platform::media::PublicationPtr;
using platform::media::TrackKind;
using platform::media::TrackSource;

// Holds the room while the request runs.
QCoro::Task<> request(QPointer<MediaRoom> room, PublicationPtr publication, bool subscribe,
                      bool flag)
{
    // The QPointer is null once the room is destroyed, so a request made after that ends without
    // effect.
    if (!room)
        co_return;
    // The flag chooses the operation and subscribe is the wanted value for either: true sets
    // enabled, false sets subscribed. The publication is held by value in the coroutine, so it is
    // still there for the log line after the wait.
    QCoro::Task<MediaResult> pending = flag ? room->setEnabled(publication, subscribe)
                                            : room->setSubscribed(publication, subscribe);
    const MediaResult done = co_await pending;
    if (!done)
        qCWarning(lcTracks).noquote()
            << "[RoomPage]" << toText(*publication) << toText(done.error());
}

QCoro::Task<> all(std::vector<QCoro::Task<>> requests)
{
    // The vector is owned by this coroutine, which keeps the tasks alive until the last has ended.
    // Awaiting a finished task returns at once, so the total wait is about that of the slowest.
    for (auto &running : requests)
        co_await running;
}

// Subscribing a received track or dropping one not received does nothing.
bool changesSubscription(const PublicationPtr &publication, bool subscribe)
{
    return publication->subscribed != subscribe;
}

} // namespace

QCoro::Task<> setRemoteTracksFlag(MediaRoom &room, bool disable)
{
    // A publication needs a request when enabled equals disable: pausing (true) selects the
    // enabled ones and sets false, resuming (false) selects the disabled ones and sets true. The
    // room reference is not used after the wait.
    std::vector<QCoro::Task<>> requests;
    for (const auto &participant : room.remoteParticipants())
        for (const auto &publication : participant->publicationsOfKind(TrackKind::Audio))
            if (publication->enabled == disable)
                requests.push_back(request(&room, publication, !disable, true));
    co_await all(std::move(requests));
}

QCoro::Task<> applyToRemoteTracks(MediaRoom &room, bool subscribe)
{
    std::vector<QCoro::Task<>> requests;
    for (const auto &participant : room.remoteParticipants())
        for (const auto &publication : participant->publications) {
            // Audio and screen shares are wanted whatever the argument, and cameras follow it.
            // With subscribe false, a missing audio track is subscribed while a received camera is
            // dropped. Video from another source is passed over.
            bool wanted = true;
            if (publication->kind == TrackKind::Video && publication->source == TrackSource::Camera)
                wanted = subscribe;
            else if (publication->kind == TrackKind::Video &&
                     publication->source != TrackSource::ScreenShareVideo)
                continue;
            if (changesSubscription(publication, wanted))
                requests.push_back(request(&room, publication, wanted, false));
        }
    co_await all(std::move(requests));
}

QCoro::Task<> applyTrafficSavingToCameras(MediaRoom &room, bool subscribe)
{
    // Unlike applyToRemoteTracks this does not subscribe missing audio or shares; it touches
    // cameras alone.
    std::vector<QCoro::Task<>> requests;
    for (const auto &participant : room.remoteParticipants())
        for (const auto &publication : participant->publicationsOfKind(TrackKind::Video))
            if (publication->source == TrackSource::Camera &&
                changesSubscription(publication, subscribe))
                requests.push_back(request(&room, publication, subscribe, false));
    co_await all(std::move(requests));
}

QCoro::Task<> applyTrackSubscriptionPolicy(MediaRoom &room, room_signal::TrackChanged change,
                                           bool saveTraffic, bool outputMuted)
{
    // The room may be destroyed during a wait, so each request below gets this guard instead of
    // the reference.
    QPointer<MediaRoom> guard(&room);
    if (!change.participant || !change.publication)
        co_return;
    if (change.change == room_signal::TrackChange::subscribed) {
        // A camera asked for before the saving began may arrive after it: it goes as it comes.
        if (saveTraffic && change.publication->kind == TrackKind::Video &&
            change.publication->source == TrackSource::Camera) {
            auto dropping = request(guard, change.publication, false, false);
            co_await dropping;
            co_return;
        }
        // While muted, a subscription of any kind leads here, not only one of audio. Only the
        // first audio publication is looked at, and one already disabled gets no request.
        if (!outputMuted)
            co_return;
        const auto audio = change.participant->publicationsOfKind(TrackKind::Audio);
        if (!audio.isEmpty() && audio.first()->enabled) {
            auto pausing = request(guard, audio.first(), false, true);
            co_await pausing;
        }
        co_return;
    }
    // From here on only new remote publications are handled.
    if (change.change != room_signal::TrackChange::published || change.participant->isLocal)
        co_return;
    const PublicationPtr publication = change.publication;
    if (saveTraffic && publication->source == TrackSource::Camera)
        co_return;
    // Disabling is awaited before subscribing, so the request to receive the audio goes out only
    // after the one to pause it has ended.
    if (outputMuted && publication->kind == TrackKind::Audio && publication->enabled) {
        auto pausing = request(guard, publication, false, true);
        co_await pausing;
    }
    // Read after the wait above, so a publication subscribed in the meantime is not asked for
    // again.
    if (!publication->subscribed) {
        auto receiving = request(guard, publication, true, false);
        co_await receiving;
    }
}

namespace {

// Moves the published track of this source to the device without unpublishing it: the
// others hear and see no gap.
QCoro::Task<> switchLocalTrackOf(QPointer<MediaRoom> room, TrackSource source,
                                 const QString &deviceId)
{
    // The device id is a reference, so callers must keep the string alive until the task ends;
    // both do, by holding the device by value and awaiting.
    const auto local = room ? room->localParticipant() : nullptr;
    if (!local)
        co_return;
    for (const auto &publication : local->publicationsOfKind(platform::media::kindOf(source))) {
        // The cast gives null when the publication has no track or the track is not a local one.
        // The source is compared as well, because a camera and a screen share are both video.
        auto track = std::dynamic_pointer_cast<platform::media::LocalTrack>(publication->track);
        if (!track || publication->source != source)
            continue;
        auto switching = switchLocalTrackDevice(std::move(track), deviceId);
        co_await switching;
        // Only the first matching track is moved.
        break;
    }
}

} // namespace

QCoro::Task<> switchLocalTrackDevice(std::shared_ptr<platform::media::LocalTrack> track,
                                     QString deviceId)
{
    // Asking for the device already in use causes no switch.
    if (!track || track->deviceId() == deviceId)
        co_return;
    auto switching = track->switchDevice(deviceId);
    const MediaResult switched = co_await switching;
    if (!switched)
        qCWarning(lcTracks).noquote() << "device switch:" << toText(switched.error());
}

QCoro::Task<> switchCameraDeviceOf(MediaRoom &room, platform::media::MediaDevice device)
{
    // Switching can outlast the room, so the default is set through the guard. That step is also
    // reached when no camera is published or the switch failed.
    QPointer<MediaRoom> guard(&room);
    co_await switchLocalTrackOf(guard, TrackSource::Camera, device.deviceId);
    if (guard)
        guard->setDefaultCameraDevice(device.deviceId);
}

QCoro::Task<> switchMicrophoneDeviceOf(MediaRoom &room, platform::media::MediaDevice device)
{
    QPointer<MediaRoom> guard(&room);
    co_await switchLocalTrackOf(guard, TrackSource::Microphone, device.deviceId);
    // As for the camera, this runs whether or not a track was moved.
    if (guard)
        guard->setDefaultAudioInputDevice(device.deviceId);
}

} // namespace kelvara::room
