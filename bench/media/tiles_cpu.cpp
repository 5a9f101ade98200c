// CPU of received 360p tiles: Kelvara's media room receiving 1, 4, 9 and 25 remote VP8
// tracks from the test media server and painting each into a visible VideoView of a
// 1280x720 grid, against a live GStreamer RTP receiver of the same stream (VP8, 640x360,
// 30 fps, the same encoder settings) that decodes as many streams, one decoding thread
// each, and converts and scales them to the same tile size in one pass. Both sides are
// measured while running, so neither counts its start, in windows that alternate between
// them. Prints the medians of each count and the ratios, per second and per received frame
// (the receiver is taken to get every frame of the 30 fps stream).
#include "platform/media/media_room.h"
#include "platform/media/system/system_media_engine.h"
#include "platform/media/video_view.h"
#include "support/bench_timing.h"
#include "test_sfu.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QProcess>
#include <QTest>
#include <QUdpSocket>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;

namespace {

constexpr int kSamples = 5;
constexpr int kWindowMs = 3000;
constexpr int kFrameRate = 30;
const QSize kGrid{1280, 720};

double ownCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// All threads of a running child, from /proc.
double childCpuSeconds(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which may hold spaces: state is field 3, utime 14.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (fields[11].toDouble() + fields[12].toDouble()) / ticks;
}

// The test media server, a child of this process: it forwards (and encrypts) every tile.
qint64 mediaServerPid()
{
    const QString tasks = u"/proc/%1/task"_s.arg(getpid());
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks + u'/' + task + u"/children"_s);
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' ')) {
            QFile command(u"/proc/"_s + QString::fromLatin1(child.trimmed()) + u"/comm"_s);
            if (command.open(QIODevice::ReadOnly) && command.readAll().trimmed() == "node")
                return child.trimmed().toLongLong();
        }
    }
    return 0;
}

std::vector<quint16> freePorts(int count)
{
    std::vector<std::unique_ptr<QUdpSocket>> held;
    std::vector<quint16> ports;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QUdpSocket>();
        socket->bind(QHostAddress::LocalHost, 0);
        ports.push_back(socket->localPort());
        held.push_back(std::move(socket));
    }
    return ports;
}

std::unique_ptr<QProcess> startGst(const QString &pipeline)
{
    auto gst = std::make_unique<QProcess>();
    gst->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gst->start(u"gst-launch-1.0"_s, QStringList{u"-q"_s} + QProcess::splitCommand(pipeline));
    if (!gst->waitForStarted(5000))
        return nullptr;
    return gst;
}

// The baseline: one encoder sends the test server's stream to count ports, one receiver
// process decodes each port like a plain live receiver does.
struct LiveReceiver {
    std::unique_ptr<QProcess> sender;
    std::unique_ptr<QProcess> receiver;

    LiveReceiver(int count, QSize tile)
    {
        const auto ports = freePorts(count);
        QStringList clients;
        QString receive;
        for (const quint16 port : ports) {
            clients << u"127.0.0.1:"_s + QString::number(port);
            receive +=
                u" udpsrc port=%1 caps=\"application/x-rtp,media=video,encoding-name=VP8,"
                u"payload=96,clock-rate=90000\" ! rtpjitterbuffer latency=50 ! rtpvp8depay ! "
                u"vp8dec threads=1 ! videoconvertscale ! "
                u"video/x-raw,format=BGRx,width=%2,height=%3 ! fakesink sync=true"_s.arg(port)
                    .arg(tile.width())
                    .arg(tile.height());
        }
        receiver = startGst(receive);
        sender = startGst(
            u"videotestsrc is-live=true pattern=smpte ! "
            u"video/x-raw,width=640,height=360,framerate=30/1 ! timeoverlay ! vp8enc deadline=1 "
            u"cpu-used=8 keyframe-max-dist=30 target-bitrate=600000 ! rtpvp8pay pt=96 mtu=1200 ! "
            u"multiudpsink clients="_s +
            clients.join(u',') + u" sync=false"_s);
    }
    ~LiveReceiver()
    {
        for (auto *process : {sender.get(), receiver.get()}) {
            if (process) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }
    [[nodiscard]] bool running() const
    {
        return sender && receiver && receiver->state() == QProcess::Running;
    }
};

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

// Every received camera track in a visible grid of views, as the call screen shows them.
struct TileGrid {
    QWidget window;
    std::vector<VideoView *> views;

    TileGrid(const MediaRoom &room, int count)
    {
        const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
        auto *grid = new QGridLayout(&window);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        for (const auto &participant : room.remoteParticipants()) {
            const auto camera = participant->publicationBySource(TrackSource::Camera);
            if (!camera || !camera->track)
                continue;
            auto *view = new VideoView;
            view->setTrack(camera->track);
            const int index = static_cast<int>(views.size());
            grid->addWidget(view, index / columns, index % columns);
            views.push_back(view);
        }
        window.resize(kGrid);
        window.show();
    }
    [[nodiscard]] quint64 painted() const
    {
        quint64 total = 0;
        for (const auto *view : views)
            total += view->paintedFrames();
        return total;
    }
};

using kelvara::bench::median;

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    kelvara::testing::TestSfu sfu;
    if (!sfu.isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(sfu.whyNotRunning()));
        return 1;
    }
    SystemMediaEngine engine({.syntheticSources = true});
    std::printf(
        "tiles  tile_size  kelvara_cpu_percent  gstreamer_cpu_percent  ratio  "
        "ratio_per_frame  kelvara_fps_per_tile  painted_fps_per_tile  server_cpu_percent\n");
    for (const int count : {1, 4, 9, 25}) {
        const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
        const QSize tile(kGrid.width() / columns, kGrid.height() / columns);
        const QString room = u"bench-"_s + QString::number(count);
        auto viewer = engine.createRoom({});
        if (!QCoro::waitFor(viewer->connect(sfu.url(), sfu.token(room, u"viewer"_s))))
            return 1;
        sfu.control(u"/rooms/"_s + room + u"/synthetic"_s,
                    {{u"identity"_s, u"tile"_s}, {u"count"_s, count}});
        if (!QTest::qWaitFor(
                [&] { return framesOf(*viewer) > static_cast<quint64>(count) * kFrameRate; },
                30000)) {
            std::fprintf(stderr, "the tiles did not arrive\n");
            return 1;
        }
        TileGrid grid(*viewer, count);
        LiveReceiver baseline(count, tile);
        QTest::qWait(2000); // both sides past their start
        if (!baseline.running()) {
            std::fprintf(stderr, "the GStreamer receiver did not start\n");
            return 1;
        }
        std::vector<double> ours;
        std::vector<double> theirs;
        std::vector<double> fps;
        std::vector<double> paintedFps;
        std::vector<double> server;
        const qint64 serverPid = mediaServerPid();
        for (int sample = 0; sample < kSamples; ++sample) {
            const quint64 framesBefore = framesOf(*viewer);
            const quint64 paintedBefore = grid.painted();
            const double cpuBefore = ownCpuSeconds();
            const double serverBefore = childCpuSeconds(serverPid);
            QTest::qWait(kWindowMs);
            ours.push_back((ownCpuSeconds() - cpuBefore) * 1000.0 / kWindowMs);
            server.push_back((childCpuSeconds(serverPid) - serverBefore) * 1000.0 / kWindowMs);
            fps.push_back(static_cast<double>(framesOf(*viewer) - framesBefore) * 1000.0 /
                          kWindowMs / count);
            paintedFps.push_back(static_cast<double>(grid.painted() - paintedBefore) * 1000.0 /
                                 kWindowMs / count);

            const double gstBefore = childCpuSeconds(baseline.receiver->processId());
            QTest::qWait(kWindowMs);
            theirs.push_back((childCpuSeconds(baseline.receiver->processId()) - gstBefore) *
                             1000.0 / kWindowMs);
        }
        const double our = median(ours);
        const double their = median(theirs);
        // Per frame too: a side that falls behind the stream spends less per second.
        const double perFrame = (our / median(fps)) / (their / kFrameRate);
        std::printf("%5d  %4dx%-4d  %19.1f  %21.1f  %5.2f  %15.2f  %20.1f  %20.1f  %18.1f\n", count,
                    tile.width(), tile.height(), our * 100, their * 100, our / their, perFrame,
                    median(fps), median(paintedFps), median(server) * 100);
        std::fflush(stdout);
        QCoro::waitFor(viewer->disconnect());
    }
    return 0;
}
