#pragma once

#include "features/meeting_session/domain/room_signal.h"
#include "platform/media/media_device.h"
#include "platform/media/media_room.h"

#include <qcorotask.h>

// What the meeting's choices do to the tracks of a media room. The requests of one call run
// side by side and the call ends when all have.
namespace kelvara::room {

// Pauses (disable true) or resumes every remote audio track; subscriptions stay.
QCoro::Task<> setRemoteTracksFlag(platform::media::MediaRoom &room, bool disable);
// Receives remote cameras or not; screen shares and every other track are received.
QCoro::Task<> applyToRemoteTracks(platform::media::MediaRoom &room, bool subscribe);
// Receives remote cameras or not; other video is left as it is.
QCoro::Task<> applyTrafficSavingToCameras(platform::media::MediaRoom &room, bool subscribe);
// What a track's change asks of what we receive: a new remote publication is subscribed
// unless it is a camera while saving traffic, and audio starts disabled while incoming sound
// is muted; a subscription while muted disables the participant's first audio.
QCoro::Task<> applyTrackSubscriptionPolicy(platform::media::MediaRoom &room,
                                           room_signal::TrackChanged change, bool saveTraffic,
                                           bool outputMuted);
// Moves the published camera to the device when it is on another, and makes the device the
// room's default camera in any case.
QCoro::Task<> switchCameraDeviceOf(platform::media::MediaRoom &room,
                                   platform::media::MediaDevice device);
// Moves a local track to the device without unpublishing it; a failure is logged and the old
// device keeps capturing.
QCoro::Task<> switchLocalTrackDevice(std::shared_ptr<platform::media::LocalTrack> track,
                                     QString deviceId);
// The same for the published microphone and the room's default microphone.
QCoro::Task<> switchMicrophoneDeviceOf(platform::media::MediaRoom &room,
                                       platform::media::MediaDevice device);

} // namespace kelvara::room
