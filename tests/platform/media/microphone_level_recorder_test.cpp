// The microphone level recorder over GStreamer's test source: peaks as loud as the tone, the
// loudest channel of a stereo source, and nothing once it goes.
#include "platform/media/system/microphone_level_recorder.h"
#include "platform/media/system/system_media_engine.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;

namespace {

constexpr int kWaitMs = 5000;

// The peaks of the first few reports, once that many came.
QList<double> peaksOf(MicrophoneLevels &levels, int count = 4)
{
    QSignalSpy heard(&levels, &MicrophoneLevels::amplitude);
    (void)QTest::qWaitFor([&] { return heard.size() >= count; }, kWaitMs); // checked by the caller
    QList<double> peaks;
    for (const QList<QVariant> &report : heard)
        peaks.append(report.at(0).toDouble());
    return peaks;
}

TEST(MicrophoneLevelRecorder, ReportsTheTonesPeakInDecibels)
{
    struct Case {
        const char *name;
        QString source;
        double low, high; // where every peak lies
    };
    const Case cases[] = {
        // A sine's peak is its volume: 0.5 is -6 dB, 0.01 is -40 dB.
        {"half scale", u"audiotestsrc is-live=true wave=sine volume=0.5"_s, -7, -5},
        {"a murmur", u"audiotestsrc is-live=true wave=sine volume=0.01"_s, -41, -39},
        {"the louder of two channels",
         u"audiotestsrc is-live=true wave=sine volume=0.5 ! audio/x-raw,channels=2 ! "
         "audioconvert mix-matrix=\"<<(float)1.0,(float)0.0>,<(float)0.0,(float)0.02>>\""_s,
         -7, -5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MicrophoneLevelRecorder recorder(c.source);
        const QList<double> peaks = peaksOf(recorder);
        ASSERT_GE(peaks.size(), 4);
        for (double peak : peaks) {
            EXPECT_GE(peak, c.low);
            EXPECT_LE(peak, c.high);
        }
    }
}

TEST(MicrophoneLevelRecorder, ASourceThatCannotStartReportsNothing)
{
    MicrophoneLevelRecorder recorder(u"no-such-element"_s);
    QSignalSpy heard(&recorder, &MicrophoneLevels::amplitude);
    QTest::qWait(3 * MicrophoneLevelRecorder::kIntervalMs);
    EXPECT_EQ(heard.size(), 0);
}

// The engine hears its own test microphone's tone, and refuses a microphone it does not have.
TEST(MicrophoneLevelRecorder, TheEngineListensToItsMicrophone)
{
    SystemMediaEngine engine({.syntheticSources = true});
    auto levels = engine.recordMicrophoneLevels({});
    ASSERT_TRUE(levels.has_value());
    const QList<double> peaks = peaksOf(**levels);
    ASSERT_GE(peaks.size(), 4);
    EXPECT_NEAR(peaks.last(), -6, 1);

    // Gone, it lets go of the microphone: the queued reports die with it.
    levels->reset();
    QTest::qWait(2 * MicrophoneLevelRecorder::kIntervalMs);

    AudioCaptureOptions unknown;
    unknown.deviceId = u"no-such-microphone"_s;
    const auto refused = engine.recordMicrophoneLevels(unknown);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().code, MediaError::Code::DeviceUnavailable);
}

} // namespace
