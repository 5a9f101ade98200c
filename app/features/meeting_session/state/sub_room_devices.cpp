/*
 * Carries the user's microphone, camera and screen share from the main room into a sub-room and
 * back, as coroutines that take their shared pointers by value. For the way in,
 * captureDeviceOptions opens a second set of tracks modelled on the published ones, connectSubRoom
 * publishes that set, and muteMainRoomDevices silences the originals and reports what was on. For
 * the way back, devicesToRestore turns the sub-room's state, or that report, into a ReturnDevices,
 * which restoreMainRoomDevices applies. The sub-room has to be read while it still has its local
 * participant, otherwise the saved values are used.
 */
#include "features/meeting_session/state/sub_room_devices.h"

#include "features/meeting_session/domain/prejoin/room_media_options.h"
#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/state/meeting_room_log.h"
#include "models/records/permissions.h"

namespace kelvara::room {

namespace media = platform::media;
using media::TrackSource;

namespace {

// Sets the order of capturing and therefore of publishing. A source added here also needs its own
// branch in captureLike, which treats whatever is not microphone or camera as a screen share.
constexpr TrackSource kMovedSources[] = {TrackSource::Microphone, TrackSource::Camera,
                                         TrackSource::ScreenShareVideo};

// Null when there is no publication, when it has no track yet, or when its track is not a local
// one; optionsOf accepts that null.
std::shared_ptr<media::LocalTrack> localTrackOf(const media::PublicationPtr &publication)
{
    return publication ? std::dynamic_pointer_cast<media::LocalTrack>(publication->track) : nullptr;
}

// The options of the track, or the defaults of its source when it has none.
template <class Options> Options optionsOf(const std::shared_ptr<media::LocalTrack> &track)
{
    if (track) {
        // get_if gives null when the track holds the options of another kind, so a mismatch ends
        // in the defaults below instead of an exception.
        if (const auto *options = std::get_if<Options>(&track->captureOptions()))
            return *options;
    }
    return Options{};
}

// The current track only lends its options and is neither stopped nor reused; null means the
// defaults of the source.
QCoro::Task<media::MediaResultOf<media::Shared<media::LocalTrack>>>
captureLike(std::shared_ptr<media::MediaEngine> engine, TrackSource source,
            std::shared_ptr<media::LocalTrack> current)
{
    if (source == TrackSource::Microphone) {
        const auto options = optionsOf<media::AudioCaptureOptions>(current);
        auto creating = engine->createMicrophoneTrack(options);
        co_return co_await creating;
    }
    if (source == TrackSource::Camera) {
        const auto options = optionsOf<media::CameraCaptureOptions>(current);
        auto creating = engine->createCameraTrack(options);
        co_return co_await creating;
    }
    const auto options = optionsOf<media::ScreenShareCaptureOptions>(current);
    auto creating = engine->createScreenShareTrack(options);
    co_return co_await creating;
}

// Silent on success. The failure goes no further than the log, so the mute and restore steps carry
// on with the next device.
void logMediaFailure(const char *what, const media::MediaResult &result)
{
    if (!result)
        qCWarning(lcMeeting).noquote() << what << toText(result.error());
}

} // namespace

void CapturedTracks::stopAll() const
{
    for (const auto &track : tracks)
        track->stop();
}

// All or nothing: with microphone and camera on, a camera that fails to open also stops the new
// microphone track. An empty list is still a success and means that nothing was on, unlike
// nullopt.
QCoro::Task<std::optional<CapturedTracks>>
captureDeviceOptions(std::shared_ptr<media::MediaEngine> engine, media::ParticipantPtr participant)
{
    if (!engine || !participant) {
        qCWarning(lcMeeting) << "[MeetingRoomBloc] nothing to capture: no engine or no participant";
        co_return std::nullopt;
    }
    CapturedTracks captured;
    for (const TrackSource source : kMovedSources) {
        // Sources that are off leave no gap: with only microphone and screen share on, the list
        // has two tracks and the share is at index 1.
        if (!participant->isSourceEnabled(source))
            continue;
        const auto current = localTrackOf(participant->publicationBySource(source));
        auto capturing = captureLike(engine, source, current);
        auto made = co_await capturing;
        if (!made) {
            qCWarning(lcMeeting).noquote()
                << "[MeetingRoomBloc] capturing for the sub-room failed:" << toText(made.error());
            // The tracks opened so far are known only to this coroutine, so they are stopped here
            // before it gives up.
            captured.stopAll();
            co_return std::nullopt;
        }
        captured.tracks.append(std::move(*made));
    }
    co_return captured;
}

QCoro::Task<bool> connectSubRoom(std::shared_ptr<media::MediaRoom> room, QUrl serverUrl,
                                 QString token, CapturedTracks captured)
{
    auto connecting = room->connect(serverUrl, token, meetingConnectOptions());
    const media::MediaResult connected = co_await connecting;
    if (!connected) {
        logMediaFailure("[MeetingRoomBloc] connecting the sub-room failed:", connected);
        co_return false;
    }
    for (const auto &track : captured.tracks) {
        // Read anew before each track, because the room may disconnect while the previous publish
        // is awaited.
        if (room->connectionState() != media::ConnectionState::Connected)
            co_return false; // left while publishing
        // The options depend on the kind of track as well as on the room, so they are worked out
        // per track.
        const media::PublishOptions options = publishOptionsFor(room->options(), track->source());
        auto publishing = room->publishTrack(track, options);
        const auto published = co_await publishing;
        if (!published) {
            qCWarning(lcMeeting).noquote() << "[MeetingRoomBloc] publishing in the sub-room failed:"
                                           << toText(published.error());
            co_return false;
        }
    }
    co_return true;
}

QCoro::Task<MainRoomDevices> muteMainRoomDevices(std::shared_ptr<media::MediaRoom> main)
{
    const auto local = main ? main->localParticipant() : nullptr;
    if (!local)
        co_return MainRoomDevices{};
    // Taken before the first mute, since afterwards the sources would read as off. With microphone
    // on and camera off the result is {true, false}, and only the microphone is touched; a failed
    // mute does not change it.
    const MainRoomDevices before{local->isSourceEnabled(TrackSource::Microphone),
                                 local->isSourceEnabled(TrackSource::Camera)};
    if (before.microphone) {
        auto muting = main->setMicrophoneEnabled(false);
        const media::MediaResult muted = co_await muting;
        logMediaFailure("[MeetingRoomBloc] muting the main room's microphone failed:", muted);
    }
    if (before.camera) {
        auto muting = main->setCameraEnabled(false);
        const media::MediaResult muted = co_await muting;
        logMediaFailure("[MeetingRoomBloc] muting the main room's camera failed:", muted);
    }
    co_return before;
}

// The sub-room's present state wins over the saved one: a microphone saved as on but muted in the
// sub-room comes back as off. The saved values return with fromSubRoom false, which makes the
// restore leave the main room's share alone.
ReturnDevices devicesToRestore(const std::shared_ptr<media::MediaRoom> &subRoom,
                               MainRoomDevices saved)
{
    const auto inSubRoom = subRoom ? subRoom->localParticipant() : nullptr;
    if (!inSubRoom)
        return {saved, std::nullopt};
    const auto share = inSubRoom->publicationBySource(TrackSource::ScreenShareVideo);
    std::optional<media::ScreenShareCaptureOptions> shared;
    // A muted share counts as none, so the restore will turn the main room's share off. An unmuted
    // one without a local track still yields a value, holding default options.
    if (share && !share->muted)
        shared = optionsOf<media::ScreenShareCaptureOptions>(localTrackOf(share));
    return {{inSubRoom->isSourceEnabled(TrackSource::Microphone),
             inSubRoom->isSourceEnabled(TrackSource::Camera)},
            shared,
            true};
}

QCoro::Task<> restoreMainRoomDevices(std::shared_ptr<media::MediaRoom> main, ReturnDevices wanted)
{
    const auto local = main ? main->localParticipant() : nullptr;
    if (!local)
        co_return;
    // Permissions are read once, before the first wait. A device whose permission is missing is
    // left as it is, not switched off.
    const auto meta = readParticipantMeta(*local);
    const models::PermissionList permissions = meta ? meta->permissions : models::PermissionList{};

    if (models::holdsShareAudio(permissions)) {
        // Applied for false as well as true, so a microphone turned off in the sub-room ends up
        // off here too.
        auto setting = main->setMicrophoneEnabled(wanted.devices.microphone);
        const media::MediaResult set = co_await setting;
        logMediaFailure("[MeetingRoomBloc] restoring the microphone failed:", set);
    }
    if (models::holdsShareVideo(permissions)) {
        auto setting = main->setCameraEnabled(wanted.devices.camera);
        const media::MediaResult set = co_await setting;
        logMediaFailure("[MeetingRoomBloc] restoring the camera failed:", set);
    }
    if (!models::holdsShareScreen(permissions) || !wanted.fromSubRoom)
        co_return;
    const auto mainShare = localTrackOf(local->publicationBySource(TrackSource::ScreenShareVideo));
    // An existing share of another source is switched in place and the work ends there: from
    // source A to a wanted B, switchDevice gets B. The same source, no share here or no share
    // wanted goes on to the call below.
    if (wanted.share && mainShare &&
        optionsOf<media::ScreenShareCaptureOptions>(mainShare).sourceId != wanted.share->sourceId) {
        auto switching = mainShare->switchDevice(wanted.share->sourceId);
        const media::MediaResult switched = co_await switching;
        logMediaFailure("[MeetingRoomBloc] moving the main room's share failed:", switched);
        co_return;
    }
    // An empty share turns sharing off; otherwise the sub-room's options go along with the
    // request.
    auto setting = main->setScreenShareEnabled(wanted.share.has_value(), wanted.share);
    const media::MediaResult set = co_await setting;
    logMediaFailure("[MeetingRoomBloc] restoring the screen share failed:", set);
}

} // namespace kelvara::room
