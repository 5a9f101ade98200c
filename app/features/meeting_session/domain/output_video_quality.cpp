/*
 * Applies a chosen video quality by restarting the user's own camera tracks with the matching
 * capture preset. The meeting-wide function runs the per-participant one for the sub-room and then
 * the main room. Restarts run one after another, and a failure does not stop the rest: the first
 * one is kept and returned at the end. Having nothing to restart counts as success.
 */
#include "features/meeting_session/domain/output_video_quality.h"

#include "features/meeting_session/domain/prejoin/camera_quality_presets.h"
#include "platform/media/media_room.h"
#include "platform/media/media_track.h"

namespace kelvara::room {

using namespace platform::media;

// Takes the participant by value, so the coroutine keeps it alive while it is suspended.
QCoro::Task<MediaResult> selectOutputVideoQuality(ParticipantPtr participant,
                                                  core::VideoOutputQuality quality)
{
    MediaResult result = mediaOk();
    if (!participant)
        co_return result;
    const CameraCaptureOptions preset = cameraCaptureFor(quality);
    // A copy: a restart may change the participant's list while it runs.
    const QList<PublicationPtr> publications = participant->publications;
    for (const PublicationPtr &publication : publications) {
        if (!publication || publication->source != TrackSource::Camera ||
            publication->kind != TrackKind::Video)
            continue;
        // Only a local track can restart its camera. The cast gives null for any other track and
        // for a publication without one, and both are skipped.
        const auto track = std::dynamic_pointer_cast<LocalTrack>(publication->track);
        if (!track)
            continue;
        auto restarting = track->restartCameraTrack(preset);
        const MediaResult restarted = co_await restarting;
        // The check on result keeps the first failure, so a later one does not replace it.
        if (!restarted && result)
            result = restarted;
    }
    co_return result;
}

QCoro::Task<MediaResult> selectOutputVideoQualityInMeeting(models::RoomNewState state,
                                                           core::VideoOutputQuality quality)
{
    MediaResult result = mediaOk();
    // The list holds its own shared pointers, so both rooms stay alive across the waits even if
    // the user leaves one meanwhile. An absent room is null and is skipped.
    for (const auto &room : {state.rooms.subRoom.shared(), state.rooms.room.shared()}) {
        if (!room)
            continue;
        auto selecting = selectOutputVideoQuality(room->localParticipant(), quality);
        const MediaResult selected = co_await selecting;
        if (!selected && result)
            result = selected;
    }
    co_return result;
}

} // namespace kelvara::room
