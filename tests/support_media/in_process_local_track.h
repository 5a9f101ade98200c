#pragma once

#include "platform/media/media_track.h"

#include <functional>

namespace kelvara::platform::media {

// A local track without a device behind it; tests push frames into frames().
class InProcessLocalTrack final : public LocalTrack {
    Q_OBJECT
public:
    // deviceExists answers whether a device id may be switched to.
    InProcessLocalTrack(TrackSource source, CaptureOptions options,
                        std::function<bool(const QString &)> deviceExists);

    void stop() override;
};

} // namespace kelvara::platform::media
