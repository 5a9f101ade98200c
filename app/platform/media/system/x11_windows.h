#pragma once

#include "platform/media/capture_source.h"

#include <QList>
#include <QSize>

namespace kelvara::platform::media {

// The shareable top-level windows of the X11 display, with thumbnails, as
// "window:<xid>" sources. Empty elsewhere (offscreen, Wayland without X11).
QList<CaptureSource> x11Windows(QSize thumbnailSize);

} // namespace kelvara::platform::media
