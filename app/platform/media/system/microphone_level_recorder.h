#pragma once

#include "platform/media/microphone_levels.h"

#include <QString>

#include <memory>

namespace kelvara::platform::media {

// A capture bin of its own into GStreamer's "level" element, which reports each channel's peak
// every 100 ms; the loudest channel is passed on. The pipeline starts and stops on the
// pipeline queue, never on the caller's thread.
class MicrophoneLevelRecorder final : public MicrophoneLevels {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 100;

    explicit MicrophoneLevelRecorder(const QString &captureDescription, QObject *parent = nullptr);
    ~MicrophoneLevelRecorder() override;

    struct Native;

private:
    std::shared_ptr<Native> m_native;
};

} // namespace kelvara::platform::media
