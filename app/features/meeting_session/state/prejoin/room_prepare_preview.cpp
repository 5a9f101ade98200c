/*
 * Starts, stops and swaps the microphone and camera previews used before a meeting is joined. The
 * toggle handlers go through turnOn and turnOff, which serve both devices by way of the
 * kMicrophone and kCamera descriptions. turnOn checks the room permission, asks the system,
 * creates the track and then writes the switch and the track into the state together. The camera's
 * turn counter is shared by turnOn, turnOff and onTurnCamera, so the latest of them wins. The
 * chosen device ids live in members and are read when a track is created.
 */
#include "features/meeting_session/domain/prejoin/room_media_options.h"
#include "features/meeting_session/domain/roster/remote_track_switches.h"
#include "features/meeting_session/state/prejoin/room_prepare_bloc.h"
#include "features/meeting_session/state/prejoin/room_prepare_log.h"
#include "features/meeting_session/state/prejoin/room_prepare_steps.h"

#include <algorithm>

// The preview tracks of the pre-join holder. Every switch of a device takes a new turn; a
// track that comes back for an older turn is stopped at once, so none is left running unseen.
namespace kelvara::room {

using namespace models::room_prepare_event;
namespace effect = models::room_prepare_effect;
namespace media = platform::media;
using platform::DeviceKind;

std::shared_ptr<media::BackgroundFilter> RoomPrepareBloc::sharedFilterIfSupported() const
{
    auto filter = m_engine->backgroundFilter();
    return filter && filter->isSupported() ? filter : nullptr;
}

media::CameraCaptureOptions RoomPrepareBloc::previewCamera(media::CameraPosition position) const
{
    return previewCameraOptions(position, m_cameraDeviceId, sharedFilterIfSupported());
}

// Pointers to members name the turn counter, the switch and the track, so turnOn and turnOff write
// to the right fields without a branch per device.
const RoomPrepareBloc::PreviewDevice RoomPrepareBloc::kMicrophone{
    DeviceKind::Microphone,
    "microphone",
    &models::holdsShareAudio,
    &RoomPrepareBloc::m_micTurn,
    &State::micEnabled,
    &State::audioTrack,
    effect::ShowMicPermissionDialog{},
};

const RoomPrepareBloc::PreviewDevice RoomPrepareBloc::kCamera{
    DeviceKind::Camera,
    "camera",
    &models::holdsShareVideo,
    &RoomPrepareBloc::m_cameraTurn,
    &State::cameraEnabled,
    &State::videoTrack,
    effect::ShowCameraPermissionDialog{},
};

QCoro::Task<> RoomPrepareBloc::onToggleMic(const ToggleMic &, Emitter emit)
{
    if (state().micEnabled)
        turnOff(kMicrophone);
    else
        co_await turnOn(kMicrophone, emit, true);
}

QCoro::Task<> RoomPrepareBloc::onToggleCamera(const ToggleCamera &, Emitter emit)
{
    if (state().cameraEnabled)
        turnOff(kCamera);
    else
        co_await turnOn(kCamera, emit, true);
}

QCoro::Task<media::MediaResultOf<media::Shared<media::LocalTrack>>>
RoomPrepareBloc::createPreviewTrack(DeviceKind kind) const
{
    if (kind == DeviceKind::Microphone) {
        media::AudioCaptureOptions options;
        options.deviceId = m_micDeviceId;
        return m_engine->createMicrophoneTrack(options);
    }
    const media::CameraCaptureOptions options = previewCamera(state().cameraPosition);
    return m_engine->createCameraTrack(options);
}

QCoro::Task<> RoomPrepareBloc::turnOn(const PreviewDevice &device, Emitter emit, bool showDialog)
{
    if (!device.permitted(state().roomPermissions))
        co_return;
    // Taken before the first wait, so a switch-off during the permission question or the device
    // start makes this run stale. If this run holds turn 4 and turnOff raises the counter to 5,
    // the track that arrives compares 4 with 5 and is stopped instead of shown.
    const int turn = ++(this->*device.turn);
    const bool granted = co_await requestSystemPermission(m_permissions, device.kind);
    if (emit.isDone() || turn != this->*device.turn)
        co_return;
    if (!granted) {
        turnOff(device);
        if (showDialog)
            emit.raise(device.permissionDialog);
        co_return;
    }
    auto creating = createPreviewTrack(device.kind);
    auto created = co_await creating;
    if (emit.isDone() || turn != this->*device.turn) {
        if (created)
            (*created)->stop();
        co_return;
    }
    if (!created) {
        qCWarning(lcRoomPrepare).noquote()
            << "the" << device.name << "did not start:" << toText(created.error());
        // On a change of camera the old track may still be running here; turnOff stops it and
        // shows the switch as off.
        turnOff(device);
        co_return;
    }
    // Read again after the waits, since other handlers may have changed the state meanwhile. The
    // old track, if there is one, is stopped only now that its replacement exists.
    State next = state();
    releaseTrack(next.*device.track);
    next.*device.enabled = true;
    next.*device.track = models::LocalTrackHandle(created->ptr);
    emit(std::move(next));
}

// Raising the counter voids a start still waiting, even when there is no track yet. The state is
// published without an emitter, because dropPreviewsWithout has none to give.
void RoomPrepareBloc::turnOff(const PreviewDevice &device)
{
    ++(this->*device.turn);
    State next = state();
    releaseTrack(next.*device.track);
    next.*device.enabled = false;
    next.*device.track = {};
    publish(std::move(next));
}

// An empty list counts as both kinds gone, so whichever previews are on go off.
void RoomPrepareBloc::dropPreviewsWithout(const QList<media::MediaDevice> &devices)
{
    // Handed-over tracks belong to the room; the meeting screen follows them from there.
    if (isClosed() || m_handedOver)
        return;
    const auto noneOf = [&](const QString &kind) {
        return std::ranges::none_of(devices,
                                    [&](const media::MediaDevice &d) { return d.kind == kind; });
    };
    // The toggle shows off and nothing is published for a device that is gone.
    if (state().micEnabled && noneOf(media::kAudioInputKind))
        turnOff(kMicrophone);
    if (state().cameraEnabled && noneOf(media::kVideoInputKind))
        turnOff(kCamera);
}

QCoro::Task<> RoomPrepareBloc::onTurnCamera(const TurnCamera &, Emitter emit)
{
    const State &now = state();
    if (!now.cameraEnabled || !now.videoTrack || !models::holdsShareVideo(now.roomPermissions))
        co_return;
    const auto position = now.cameraPosition == media::CameraPosition::Front
                              ? media::CameraPosition::Back
                              : media::CameraPosition::Front;
    // Shares the counter with turnOn and turnOff: switching the camera off during the wait
    // discards the new track.
    const int turn = ++m_cameraTurn;
    const media::CameraCaptureOptions options = previewCamera(position);
    auto created = co_await m_engine->createCameraTrack(options);
    if (emit.isDone() || turn != m_cameraTurn) {
        if (created)
            (*created)->stop();
        co_return;
    }
    if (!created) {
        // The camera in use keeps running.
        qCWarning(lcRoomPrepare).noquote()
            << "the other camera did not start:" << toText(created.error());
        co_return;
    }
    State next = state();
    releaseTrack(next.videoTrack);
    next.cameraEnabled = true;
    next.videoTrack = models::LocalTrackHandle(created->ptr);
    // The position changes only together with the track, so after a failed start the state still
    // names the side in use and the next press tries the same change again.
    next.cameraPosition = position;
    emit(std::move(next));
}

QCoro::Task<> RoomPrepareBloc::onChangeCameraDevice(const ChangeCameraDevice &event, Emitter emit)
{
    if (!models::holdsShareVideo(state().roomPermissions))
        co_return;
    // Compared before the member is overwritten; afterwards the ids would always match.
    const bool sameDevice = event.deviceId == m_cameraDeviceId;
    m_cameraDeviceId = event.deviceId;
    // A camera that is off only remembers the choice; one that is on moves to it.
    if (!state().cameraEnabled || (sameDevice && state().videoTrack))
        co_return;
    // No dialog here: a refused system permission just turns the camera off.
    co_await turnOn(kCamera, emit, false);
}

QCoro::Task<> RoomPrepareBloc::onChangeMicDevice(const ChangeMicDevice &event)
{
    // Stored even with no track running, since createPreviewTrack reads it at the next switch-on.
    m_micDeviceId = event.deviceId;
    // The running track moves as a published one would, so it goes on into the meeting.
    if (const LocalTrackPtr track = state().audioTrack.shared()) {
        auto switching = switchLocalTrackDevice(track, event.deviceId);
        co_await switching;
    }
}

} // namespace kelvara::room
