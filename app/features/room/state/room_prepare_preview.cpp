/*
 * Switches the pre-join microphone and camera previews on and off. Starting one is a coroutine
 * that waits for the system permission and then for the track, so other events can run in between.
 * Microphone and camera have a counter each, and a start that wakes to find its counter moved on
 * gives up. On success it copies the current state, releases the old track and emits the copy with
 * the new one. The turn-off methods do not wait; they raise the same counter, which also cancels a
 * start still under way.
 */
#include "features/room/domain/room_media_options.h"
#include "features/room/state/room_prepare_bloc.h"
#include "features/room/state/room_prepare_log.h"
#include "features/room/state/room_prepare_steps.h"

// The preview tracks of the pre-join holder. Every switch of a device takes a new turn; a
// track that comes back for an older turn is stopped at once, so none is left running unseen.
namespace kelvara::room {

using namespace models::room_prepare_event;
namespace effect = models::room_prepare_effect;
namespace media = platform::media;
using platform::DeviceKind;

// Null both when the engine has no filter and when the filter is not supported here, so
// previewCamera passes on either a usable filter or none.
std::shared_ptr<media::BackgroundFilter> RoomPrepareBloc::sharedFilterIfSupported() const
{
    auto filter = m_engine->backgroundFilter();
    return filter && filter->isSupported() ? filter : nullptr;
}

media::CameraCaptureOptions RoomPrepareBloc::previewCamera(media::CameraPosition position) const
{
    return previewCameraOptions(position, m_cameraDeviceId, sharedFilterIfSupported());
}

QCoro::Task<> RoomPrepareBloc::onToggleMic(const ToggleMic &, Emitter emit)
{
    if (state().micEnabled)
        turnOffMicrophone();
    else
        co_await turnOnMicrophone(emit, true);
}

QCoro::Task<> RoomPrepareBloc::onToggleCamera(const ToggleCamera &, Emitter emit)
{
    if (state().cameraEnabled)
        turnOffCamera();
    else
        co_await turnOnCamera(emit, true);
}

QCoro::Task<> RoomPrepareBloc::turnOnMicrophone(Emitter emit, bool showDialog)
{
    // Without the room permission the tap ends here: no system prompt, no dialog and no change of
    // state.
    if (!models::holdsShareAudio(state().roomPermissions))
        co_return;
    // Taken before the first wait. If one start takes turn 5 and a second takes 6, the first wakes
    // with 5 against 6 and leaves the state to the second.
    const int turn = ++m_micTurn;
    const auto engine = m_engine;
    const bool granted = co_await requestSystemPermission(m_permissions, DeviceKind::Microphone);
    if (emit.isDone() || turn != m_micTurn)
        co_return;
    if (!granted) {
        // Raises the turn again and publishes the microphone as off, so a refusal also clears a
        // track that was still held.
        turnOffMicrophone();
        if (showDialog)
            emit.raise(effect::ShowMicPermissionDialog{});
        co_return;
    }
    const media::AudioCaptureOptions defaults;
    auto created = co_await engine->createMicrophoneTrack(defaults);
    if (emit.isDone() || turn != m_micTurn) {
        // This track never reached the state, so nothing else holds it to stop it later.
        if (created)
            (*created)->stop();
        co_return;
    }
    if (!created) {
        qCWarning(lcRoomPrepare).noquote()
            << "the microphone did not start:" << toText(created.error());
        turnOffMicrophone();
        co_return;
    }
    // Copied after the waits and not before: an older copy would undo what other handlers changed
    // meanwhile.
    State next = state();
    releaseTrack(next.audioTrack);
    next.micEnabled = true;
    next.audioTrack = models::LocalTrackHandle(created->ptr);
    emit(std::move(next));
}

QCoro::Task<> RoomPrepareBloc::turnOnCamera(Emitter emit, bool showDialog)
{
    if (!models::holdsShareVideo(state().roomPermissions))
        co_return;
    const int turn = ++m_cameraTurn;
    const auto engine = m_engine;
    const bool granted = co_await requestSystemPermission(m_permissions, DeviceKind::Camera);
    if (emit.isDone() || turn != m_cameraTurn)
        co_return;
    if (!granted) {
        turnOffCamera();
        if (showDialog)
            emit.raise(effect::ShowCameraPermissionDialog{});
        co_return;
    }
    // Position and device are read after the permission answer, so a device chosen while the
    // prompt was open, which takes no turn while the camera is off, is the one opened.
    const media::CameraCaptureOptions options = previewCamera(state().cameraPosition);
    auto created = co_await engine->createCameraTrack(options);
    if (emit.isDone() || turn != m_cameraTurn) {
        if (created)
            (*created)->stop();
        co_return;
    }
    if (!created) {
        qCWarning(lcRoomPrepare).noquote()
            << "the camera did not start:" << toText(created.error());
        // A failed move to another device also ends here: the old track is released and the camera
        // goes off, whereas onTurnCamera keeps the old one.
        turnOffCamera();
        co_return;
    }
    State next = state();
    releaseTrack(next.videoTrack);
    next.cameraEnabled = true;
    next.videoTrack = models::LocalTrackHandle(created->ptr);
    emit(std::move(next));
}

void RoomPrepareBloc::turnOffMicrophone()
{
    // Without this step a start still waiting would find its turn unchanged and switch the
    // microphone back on.
    ++m_micTurn;
    State next = state();
    releaseTrack(next.audioTrack);
    next.micEnabled = false;
    next.audioTrack = {};
    publish(std::move(next));
}

void RoomPrepareBloc::turnOffCamera()
{
    ++m_cameraTurn;
    State next = state();
    releaseTrack(next.videoTrack);
    next.cameraEnabled = false;
    next.videoTrack = {};
    publish(std::move(next));
}

QCoro::Task<> RoomPrepareBloc::onTurnCamera(const TurnCamera &, Emitter emit)
{
    // This reference is used only before the wait; the state is fetched anew afterwards.
    const State &now = state();
    if (!now.cameraEnabled || !now.videoTrack || !models::holdsShareVideo(now.roomPermissions))
        co_return;
    const auto position = now.cameraPosition == media::CameraPosition::Front
                              ? media::CameraPosition::Back
                              : media::CameraPosition::Front;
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
    // The new position is stored together with its track, so a failed or overtaken switch leaves
    // the old position in place.
    State next = state();
    releaseTrack(next.videoTrack);
    next.cameraEnabled = true;
    next.videoTrack = models::LocalTrackHandle(created->ptr);
    next.cameraPosition = position;
    emit(std::move(next));
}

QCoro::Task<> RoomPrepareBloc::onChangeCameraDevice(const ChangeCameraDevice &event, Emitter emit)
{
    if (!models::holdsShareVideo(state().roomPermissions))
        co_return;
    // Has to be compared before the next line overwrites the old id. The same device chosen again
    // restarts the camera only if it is on without a track.
    const bool sameDevice = event.deviceId == m_cameraDeviceId;
    m_cameraDeviceId = event.deviceId;
    // A camera that is off only remembers the choice; one that is on moves to it.
    if (!state().cameraEnabled || (sameDevice && state().videoTrack))
        co_return;
    // With false, a refused permission turns the camera off without raising the dialog.
    co_await turnOnCamera(emit, false);
}

} // namespace kelvara::room
