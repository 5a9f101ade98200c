#pragma once

#include "platform/media/media_track.h"

#include <QThread>

namespace kelvara::platform::media {

// The second test camera draws another pattern and the second test
// microphone plays another tone, so a device switch shows at the other end.
inline constexpr QStringView kSecondTestCamera = u"synthetic-camera-2";
inline constexpr QStringView kSecondTestMicrophone = u"synthetic-microphone-2";

// A local track that needs no device: video tracks draw a moving test pattern
// on their own thread; audio tracks send a tone once published. For machines without
// devices (CI) and for tests of whole screens.
class SyntheticLocalTrack final : public LocalTrack {
    Q_OBJECT
public:
    SyntheticLocalTrack(TrackSource source, CaptureOptions options, QSize size, int frameRate);
    ~SyntheticLocalTrack() override;

    void stop() override;
    [[nodiscard]] QString captureDescription() const override;

private:
    QThread m_thread;
};

} // namespace kelvara::platform::media
