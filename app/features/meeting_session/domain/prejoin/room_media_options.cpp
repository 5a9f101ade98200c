/*
 * Builds the media options for the camera preview and the meeting room, changing a few fields and
 * leaving the rest at the media types' defaults. Publishing options are derived from the room's
 * options, so a room's defaults carry over to its tracks.
 */
#include "features/meeting_session/domain/prejoin/room_media_options.h"

#include "platform/media/media_types.h"

namespace kelvara::room {

using namespace platform::media;

CameraCaptureOptions previewCameraOptions(CameraPosition position, const QString &deviceId,
                                          std::shared_ptr<BackgroundFilter> filter)
{
    CameraCaptureOptions options;
    options.position = position;
    options.deviceId = deviceId;
    // The options share ownership of the filter; a null pointer means no processing.
    options.processor = std::move(filter);
    return options;
}

RoomOptions meetingRoomOptions(std::shared_ptr<BackgroundFilter> filter)
{
    RoomOptions options;
    options.defaultCameraCapture.processor = std::move(filter);
    return options;
}

PublishOptions publishOptionsFor(const RoomOptions &room, TrackSource source)
{
    PublishOptions options;
    options.source = source;
    options.name = trackSourceName(source);
    // Both the video and audio defaults are copied whatever the source is, so no case per source
    // is needed.
    options.video = room.defaultVideoPublish;
    options.audio = room.defaultAudioPublish;
    return options;
}

platform::media::ConnectOptions meetingConnectOptions()
{
    platform::media::ConnectOptions options;
    // With this off, remote tracks have to be subscribed to explicitly.
    options.autoSubscribe = false;
    return options;
}

} // namespace kelvara::room
