#pragma once

#include "platform/media/video_frame_source.h"

#include <QTest>

namespace kelvara::testing {

// Frames per second a track receives once it runs steadily. The first second
// after the first frame is left out: frames queued while the decoder was being
// linked come out in one burst there, and a window that starts on it or on the
// wait for a key frame says nothing about the stream.
inline double steadyFrameRate(const kelvara::platform::media::VideoFrameSource &frames,
                              int windowMs = 3000)
{
    QTest::qWait(1000);
    const quint64 before = frames.framesPushed();
    QTest::qWait(windowMs);
    return static_cast<double>(frames.framesPushed() - before) * 1000.0 / windowMs;
}

// Whether no frame arrives for a while.
inline bool staysStill(const kelvara::platform::media::VideoFrameSource &frames, int forMs = 1000)
{
    QTest::qWait(300); // frames already on their way
    const quint64 before = frames.framesPushed();
    QTest::qWait(forMs);
    return frames.framesPushed() == before;
}

} // namespace kelvara::testing
