#pragma once

#include "platform/media/media_engine.h"

#include <qcorotask.h>

#include <functional>

namespace kelvara::room {

// Hands out the process's media engine, loading its module on the first call; holders ask for
// it when they first need media, so nothing maps the media stack at start-up.
using MediaEngineSource = std::function<QCoro::Task<
    platform::media::MediaResultOf<platform::media::Shared<platform::media::MediaEngine>>>()>;

} // namespace kelvara::room
