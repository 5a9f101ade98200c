/*
 * Hands the caller's device check to the base class; stopping only marks the track stopped, as
 * there is no device to close.
 */
#include "support_media/in_process_local_track.h"

namespace kelvara::platform::media {

InProcessLocalTrack::InProcessLocalTrack(TrackSource source, CaptureOptions options,
                                         std::function<bool(const QString &)> deviceExists)
    : LocalTrack(source, std::move(options))
{
    setDeviceCheck(std::move(deviceExists));
}

void InProcessLocalTrack::stop()
{
    markStopped();
}

} // namespace kelvara::platform::media
