#pragma once

#include <QSize>

namespace kelvara::platform::media {

// How the running application's engine is made. With synthetic sources on (machines without
// devices, CI), the devices are test devices and every local track is a test pattern.
struct MediaEngineSettings {
    bool syntheticSources = false;
    // With synthetic sources on: screens and windows are still shared from the display
    // (tests of screen sharing under Xvfb).
    bool realScreenCapture = false;
    QSize thumbnailSize{320, 180};
};

} // namespace kelvara::platform::media
