#pragma once

#include "core/settings/app_config_enums.h"
#include "platform/media/media_options.h"

namespace kelvara::room {

// The in-meeting camera at the chosen output quality: the preset's size, frame rate and bit
// rate, the front camera with automatic focus and exposure, no frame filter.
[[nodiscard]] platform::media::CameraCaptureOptions
cameraCaptureFor(core::VideoOutputQuality quality);

} // namespace kelvara::room
