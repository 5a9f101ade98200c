#pragma once

#include "platform/media/media_track.h"

namespace kelvara::platform::media {

// A local track captured from a device the system lists: a microphone, a
// camera, a screen or a window. Capture runs inside the sending pipeline, so
// the device is open only while the track is published.
class DeviceLocalTrack final : public LocalTrack {
    Q_OBJECT
public:
    using LocalTrack::LocalTrack;

    void stop() override;
    [[nodiscard]] QString captureDescription() const override;
};

// The GStreamer source for a capture: its element and device, or the screen or
// window a CaptureSource id ("screen:N", "window:XID") names. Quoted for gst-launch.
QString captureElementFor(TrackSource source, const CaptureOptions &options);
// A system-given id as a quoted pipeline value: only characters of ids pass, so
// an id cannot add elements of its own.
QString quotedForPipeline(const QString &value);

} // namespace kelvara::platform::media
