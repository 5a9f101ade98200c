// CPU per received 360p tile: Kelvara's media room receiving 1, 4 and 9 remote
// VP8 tracks from the test media server, against GStreamer alone decoding the
// same kind of stream on one thread. Prints one line per count and the ratio.
#include "platform/media/media_room.h"
#include "platform/media/system/system_media_engine.h"
#include "test_sfu.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;

namespace {

constexpr int kSeconds = 5;
constexpr int kBaselineFrames = 300;

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

bool runGst(const QString &pipeline)
{
    QProcess gst;
    gst.start(u"gst-launch-1.0"_s, QStringList{u"-q"_s} + QProcess::splitCommand(pipeline));
    return gst.waitForFinished(120000) && gst.exitCode() == 0;
}

// CPU microseconds per decoded frame, GStreamer alone, one decoding thread.
double baselineMicrosPerFrame(const QString &file)
{
    const double before = cpuSeconds(RUSAGE_CHILDREN);
    if (!runGst(
            u"filesrc location="_s + file +
            u" ! matroskademux ! vp8dec threads=1 ! videoconvert ! video/x-raw,format=BGRx ! fakesink sync=false"_s))
        return -1;
    return (cpuSeconds(RUSAGE_CHILDREN) - before) * 1e6 / kBaselineFrames;
}

quint64 framesOf(const MediaRoom &room)
{
    quint64 frames = 0;
    for (const auto &participant : room.remoteParticipants()) {
        const auto camera = participant->publicationBySource(TrackSource::Camera);
        if (camera && camera->track && camera->track->frames())
            frames += camera->track->frames()->framesPushed();
    }
    return frames;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QTemporaryDir scratch;
    const QString file = scratch.filePath(u"pattern.webm"_s);
    // The same stream the test server sends: 640x360, 30 fps, VP8.
    if (!runGst(
            u"videotestsrc pattern=smpte num-buffers="_s + QString::number(kBaselineFrames) +
            u" ! video/x-raw,width=640,height=360,framerate=30/1 ! timeoverlay ! vp8enc deadline=1 "
            u"cpu-used=8 keyframe-max-dist=30 target-bitrate=600000 ! webmmux ! filesink location="_s +
            file)) {
        std::fprintf(stderr, "could not encode the baseline stream\n");
        return 1;
    }
    const double baseline = baselineMicrosPerFrame(file);

    kelvara::testing::TestSfu sfu;
    if (!sfu.isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(sfu.whyNotRunning()));
        return 1;
    }
    SystemMediaEngine engine({.syntheticSources = true});
    std::printf(
        "tiles  kelvara_us_per_frame  gstreamer_us_per_frame  ratio  cpu_per_tile_percent\n");
    for (const int count : {1, 4, 9}) {
        const QString room = u"bench-"_s + QString::number(count);
        auto viewer = engine.createRoom({});
        if (!QCoro::waitFor(viewer->connect(sfu.url(), sfu.token(room, u"viewer"_s))))
            return 1;
        sfu.control(u"/rooms/"_s + room + u"/synthetic"_s,
                    {{u"identity"_s, u"tile"_s}, {u"count"_s, count}});
        if (!QTest::qWaitFor([&] { return framesOf(*viewer) > static_cast<quint64>(count) * 30; },
                             20000)) {
            std::fprintf(stderr, "the tiles did not arrive\n");
            return 1;
        }
        const quint64 framesBefore = framesOf(*viewer);
        const double cpuBefore = cpuSeconds(RUSAGE_SELF);
        QTest::qWait(kSeconds * 1000);
        const double cpu = cpuSeconds(RUSAGE_SELF) - cpuBefore;
        const quint64 frames = framesOf(*viewer) - framesBefore;
        const double perFrame = frames ? cpu * 1e6 / static_cast<double>(frames) : -1;
        std::printf("%5d  %20.0f  %22.0f  %5.2f  %20.1f\n", count, perFrame, baseline,
                    perFrame / baseline, cpu * 100.0 / kSeconds / count);
        std::fflush(stdout);
        QCoro::waitFor(viewer->disconnect());
    }
    return 0;
}
