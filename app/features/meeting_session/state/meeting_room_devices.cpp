/*
 * Switches the camera and the microphone, either by flipping a track that is already published or
 * by capturing a new one and publishing it. Both handlers first look up the room, its local
 * participant and the engine, and only log when one is missing. A new track goes through
 * publishNew, which stops it again when the room refuses it. Nothing here writes the meeting
 * state, and failures end in the log.
 */
#include "features/meeting_session/domain/prejoin/camera_quality_presets.h"
#include "features/meeting_session/domain/prejoin/room_media_options.h"
#include "features/meeting_session/domain/roster/meeting_state_accessors.h"
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "features/meeting_session/state/meeting_room_log.h"

// The user's own camera and microphone in the room they are in now (the sub-room when in one).
// The room reports the publications; the state follows from its events.
namespace kelvara::room {

namespace event = models::meeting_room_event;
namespace media = platform::media;
using media::TrackSource;

namespace {

// Null when the state holds neither room. The shared pointer keeps the room alive across the
// callers' awaits.
std::shared_ptr<media::MediaRoom> currentRoomOf(const models::RoomNewState &state)
{
    return state.rooms.subRoom ? state.rooms.subRoom.shared() : state.rooms.room.shared();
}

void logFailure(const char *what, const media::MediaResult &result)
{
    if (!result)
        qCWarning(lcMeeting).noquote() << what << toText(result.error());
}

// Publishes a new track of the room's local participant; a refused one is stopped.
QCoro::Task<> publishNew(std::shared_ptr<media::MediaRoom> room,
                         media::MediaResultOf<media::Shared<media::LocalTrack>> made)
{
    if (!made) {
        qCWarning(lcMeeting).noquote()
            << "[MeetingRoomBloc] a device did not start:" << toText(made.error());
        co_return;
    }
    // The frame's own reference holds the track until publishing ends, so that a refused one can
    // be stopped instead of going on capturing.
    const std::shared_ptr<media::LocalTrack> track = *made;
    auto publishing =
        room->publishTrack(track, publishOptionsFor(room->options(), track->source()));
    const auto published = co_await publishing;
    if (!published) {
        track->stop();
        qCWarning(lcMeeting).noquote()
            << "[MeetingRoomBloc] publishing a device failed:" << toText(published.error());
    }
}

} // namespace

QCoro::Task<> MeetingRoomBloc::onToggleCamera(const event::ToggleCamera &e, Emitter)
{
    const auto room = currentRoomOf(state());
    const auto local = room ? room->localParticipant() : nullptr;
    const auto engine = m_media.engine;
    if (!local || !engine) {
        qCWarning(lcMeeting) << "[MeetingRoomBloc] toggleCamera: not in a room";
        co_return;
    }
    if (local->publicationBySource(TrackSource::Camera)) {
        auto setting = room->setCameraEnabled(!isCameraOn(*local));
        const media::MediaResult set = co_await setting;
        logFailure("[MeetingRoomBloc] switching the camera failed:", set);
        co_return;
    }
    // Only a new camera track takes the event's quality; an existing one was flipped above. The
    // event is a reference, which a coroutine frame does not copy, so it is read before the first
    // co_await.
    const media::CameraCaptureOptions options = cameraCaptureFor(e.quality);
    auto creating = engine->createCameraTrack(options);
    auto made = co_await creating;
    // The track goes to the room looked up at the start, even if the user has changed rooms
    // meanwhile.
    auto publishing = publishNew(room, std::move(made));
    co_await publishing;
}

QCoro::Task<> MeetingRoomBloc::onSelectAudioInput(const event::SelectAudioInput &e, Emitter)
{
    const auto room = currentRoomOf(state());
    const auto local = room ? room->localParticipant() : nullptr;
    const auto engine = m_media.engine;
    if (!local || !engine) {
        qCWarning(lcMeeting) << "[MeetingRoomBloc] selectAudioInput: not in a room";
        co_return;
    }
    const QString deviceId = e.device.deviceId;
    // The device follows the toggle: the next microphone track of this room opens it.
    if (!deviceId.isEmpty())
        room->setDefaultAudioInputDevice(deviceId);
    if (const auto publication = local->publicationBySource(TrackSource::Microphone)) {
        // The present muted flag serves as the wanted enabled value, which flips the microphone:
        // muted = true gives setMicrophoneEnabled(true).
        auto setting = room->setMicrophoneEnabled(publication->muted);
        const media::MediaResult set = co_await setting;
        logFailure("[MeetingRoomBloc] switching the microphone failed:", set);
        co_return;
    }
    // Read after the device is set above; taken earlier, the options could still name the previous
    // one.
    const media::AudioCaptureOptions options = room->options().defaultAudioCapture;
    auto creating = engine->createMicrophoneTrack(options);
    auto made = co_await creating;
    auto publishing = publishNew(room, std::move(made));
    co_await publishing;
}

} // namespace kelvara::room
