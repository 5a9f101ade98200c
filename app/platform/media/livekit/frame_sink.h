#pragma once

#include "platform/media/video_frame_source.h"

#include <gst/gst.h>

#include <memory>

namespace kelvara::platform::media {

// Frames of an appsink named "sink" inside bin go to frames. A received stream also has
// a valve "shown", a scaler "scaler" and a capsfilter "size": frames no view shows are
// dropped before they are converted, the others are made at the view's size.
void feedFrames(GstElement *bin, const std::shared_ptr<VideoFrameSource> &frames);

} // namespace kelvara::platform::media
