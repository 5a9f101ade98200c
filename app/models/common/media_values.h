#pragma once

#include "platform/media/media_device.h"
#include "platform/media/media_types.h"
#include "platform/media/room_event.h"

#include <QHashFunctions>

#include <cstddef>

// The media layer's device record, camera position, track source and room events as fields
// of value types: text forms,
// and a hash that agrees with the device's equality.
namespace kelvara::platform::media {

inline QString kelvaraText(const MediaDevice &device)
{
    return toText(device);
}

inline QString kelvaraText(CameraPosition position)
{
    return u"CameraPosition." + cameraPositionName(position);
}

inline QString kelvaraText(TrackSource source)
{
    return u"TrackSource." + trackSourceName(source);
}

inline QString kelvaraText(const RoomEvent &event)
{
    return toText(event);
}

inline std::size_t qHash(const MediaDevice &device, std::size_t seed = 0)
{
    return qHashMulti(seed, device.deviceId, device.label, device.kind, device.groupId);
}

} // namespace kelvara::platform::media
