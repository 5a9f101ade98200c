#pragma once

#include "models/room/room_prepare_values.h"
#include "platform/media/media_room.h"
#include "platform/permissions/permission_service.h"

#include <qcorotask.h>

#include <memory>

// Steps of the pre-join holder that outlive it: each holds what it works on.
namespace kelvara::room {

// Whether the system lets this program use the device: the current status, else the answer
// to a request; an error counts as no.
QCoro::Task<bool> requestSystemPermission(std::shared_ptr<platform::PermissionService> permissions,
                                          platform::DeviceKind kind);

// Stops the track's device; nothing for an empty handle.
void releaseTrack(const models::LocalTrackHandle &track);

// Leaves the room and lets it go, without anyone waiting for it.
void leaveInBackground(std::shared_ptr<platform::media::MediaRoom> room);

// Publishes the track without anyone waiting and without keeping the room; a refused publish
// stops it.
void publishInBackground(platform::media::MediaRoom &room,
                         std::shared_ptr<platform::media::LocalTrack> track,
                         platform::media::PublishOptions options);

} // namespace kelvara::room
