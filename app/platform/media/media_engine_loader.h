#pragma once

#include "platform/media/media_engine.h"
#include "platform/media/media_engine_settings.h"

#include <qcorotask.h>

#include <QString>

#include <memory>

namespace kelvara::platform::media {

// The media engine module, loaded at the first use of media (a preview or a room), so that
// GStreamer, libnice and Qt Multimedia are not mapped at start-up. The library is opened off
// the UI thread; the engine is made on the caller's. Later calls reuse the loaded module.
// An error names the module's path and the loader's reason.
QCoro::Task<MediaResultOf<Shared<MediaEngine>>> loadMediaEngine(MediaEngineSettings settings);

// Where the module is looked for: beside the library that holds this loader.
[[nodiscard]] QString mediaEngineModulePath();

} // namespace kelvara::platform::media
