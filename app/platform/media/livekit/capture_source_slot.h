#pragma once

#include "platform/media/media_types.h"

#include <gst/gst.h>

#include <QString>

namespace kelvara::platform::media {

// A sending branch takes its capture source as a bin of its own, in front of
// an input-selector named "selector". Swapping that bin leaves the converters
// and the fixed caps after the selector, the encoder and the sender running,
// so a device switch needs no renegotiation.

// Names the selector for gst-launch descriptions of a branch.
inline constexpr const char *kSourceSelector = "input-selector name=selector sync-streams=false";

// Puts a source made from sourceDescription in front of branch's selector and
// makes it the active one; a source already there is stopped and removed
// after. When the new source cannot be built or started, the old one runs on.
// Blocks while devices open and close: call it off the UI thread once the
// branch runs.
MediaResult plugCaptureSource(GstElement *branch, const QString &sourceDescription);

} // namespace kelvara::platform::media
