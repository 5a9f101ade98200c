// CPU of received 360p tiles on the meeting page: Kelvara's media room receiving 1, 4, 9 and 16
// remote VP8 cameras from the test media server, shown on the meeting page as the program builds
// it (bench/support/meeting_page_services.h) in the extended gallery of a 1280x720 window, against
// a live GStreamer RTP receiver of the same stream (VP8, 640x360, 30 fps, the same encoder
// settings) in a process of its own (this program, run with --receiver) that decodes as many
// streams, one decoding thread each, converts and scales each to its tile's size in one pass and
// paints it into a plain widget of the size of the page's video view. Both sides are measured
// while running, so neither counts its start, in windows that alternate between them. Prints the
// medians of each count and the ratios, per second and per received frame.
#include "meeting_page_services.h"
#include "platform/media/media_room.h"
#include "platform/media/system/system_media_engine.h"
#include "platform/media/video_frame_source.h"
#include "platform/media/video_view.h"
#include "support/bench_timing.h"
#include "test_sfu.h"

#include <gst/gst.h>

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QSocketNotifier>
#include <QTest>
#include <QUdpSocket>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;
using namespace kelvara::platform::media;

namespace {

// Runs in two roles picked by the first argument: the measuring process, or a child that receives
// and paints the baseline streams. The measuring process calls measure once per tile count; it
// joins a room of its own, builds the page, waits until each tile has painted, then starts
// LiveReceiver with boxes copied from the page's views. From there both sides keep running, and
// the sampling loop takes differences of cumulative counters: CPU time, frames received and frames
// painted. The child speaks over its standard streams, one reply per query, and ends when its
// input closes.
constexpr int kSamples = 10;
constexpr int kWindowMs = 3000;
const QSize kWindow{1280, 720};
const QSize kStream{640, 360};
const QString kTilePrefix = u"tile:"_s;

// User and system time of all threads in this process, so decoding and painting both count. Child
// processes are not included, which keeps the media server and the baseline out. Seconds and
// microseconds are summed apart: 1 s 600000 us user plus 0 s 700000 us system gives 1 + 1.3 = 2.3.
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
    // A pid of 0, as mediaServerPid gives when it finds nothing, has no such file; both readings
    // of a window are then 0 and so is their difference.
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which may hold spaces: state is field 3, utime 14.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    // The kernel reports these times in clock ticks. At 100 ticks a second, 250 user and 50 system
    // ticks make 3.0 seconds.
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (fields[11].toDouble() + fields[12].toDouble()) / ticks;
}

// The test media server, a child of this process: it forwards (and encrypts) every tile.
qint64 mediaServerPid()
{
    const QString tasks = u"/proc/%1/task"_s.arg(getpid());
    // Linux lists children under the thread that created them, so each thread of this process has
    // to be looked through, not just the main one.
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks + u'/' + task + u"/children"_s);
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' ')) {
            QFile command(u"/proc/"_s + QString::fromLatin1(child.trimmed()) + u"/comm"_s);
            // The first child whose command name is exactly "node" is taken. The trim matters, as
            // the kernel ends the name with a newline.
            if (command.open(QIODevice::ReadOnly) && command.readAll().trimmed() == "node")
                return child.trimmed().toLongLong();
        }
    }
    return 0;
}

std::vector<quint16> freePorts(int count)
{
    // The sockets stay bound until the function returns, so the system cannot hand out one port
    // twice within a call. They close on return, which frees the ports for the receiver's
    // pipelines to bind.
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

// ---- The baseline receiver, run as a child: one live pipeline per port, each painting into a
// plain widget. Answers every line on stdin with "<frames received> <frames painted>".

struct PlainStream {
    GstElement *pipeline = nullptr;
    QMutex mutex;
    QImage latest;
    std::atomic<quint64> received{0};
    std::atomic<bool> pending{false};
    QWidget *view = nullptr;
};

// Paints the newest frame of one stream, centred and unscaled, since the pipeline already delivers
// it at its fitted size. It keeps a reference to the stream, so the stream must outlive any paint.
// The painted counter is touched on the GUI thread alone, by paintEvent and by the stdin handler,
// and so needs no lock.
class PlainView final : public QWidget {
public:
    explicit PlainView(PlainStream &stream)
        : m_stream(stream)
    {
    }
    quint64 painted = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QImage frame;
        {
            // The lock covers just the copy of the QImage handle, which shares the pixels. Drawing
            // happens after it is released, so a slow paint does not hold up the streaming thread.
            const QMutexLocker lock(&m_stream.mutex);
            frame = m_stream.latest;
        }
        if (frame.isNull())
            return;
        QPainter painter(this);
        QRect target({}, frame.size());
        target.moveCenter(rect().center());
        painter.drawImage(target.topLeft(), frame);
        ++painted;
    }

private:
    PlainStream &m_stream;
};

// Called by appsink on a streaming thread for each new sample. It wraps the mapped buffer in a
// QImage without copying pixels, publishes it as the latest frame and asks the GUI thread for a
// repaint. Each way out returns GST_FLOW_OK, so a sample that is absent or cannot be mapped is
// skipped and the pipeline goes on.
GstFlowReturn onPlainSample(GstElement *sink, gpointer data)
{
    auto *stream = static_cast<PlainStream *>(data);
    GstSample *sample = nullptr;
    g_signal_emit_by_name(sink, "pull-sample", &sample);
    if (!sample)
        return GST_FLOW_OK;
    const GstStructure *format = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
    int width = 0;
    int height = 0;
    gst_structure_get_int(format, "width", &width);
    gst_structure_get_int(format, "height", &height);
    // On the heap because the mapping has to last as long as the image's pixels are in use, which
    // is beyond this call.
    auto *map = new GstMapInfo;
    if (!gst_buffer_map(gst_sample_get_buffer(sample), map, GST_MAP_READ)) {
        delete map;
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    }
    struct Held {
        GstSample *sample;
        GstMapInfo *map;
    };
    // BGRx bytes in memory match Format_RGB32 on a little-endian machine, and a row takes width *
    // 4 bytes: 1280 for a width of 320. The cleanup function runs when the last QImage sharing
    // these pixels goes, which may be on the GUI thread after a paint. It must unmap before it
    // drops the sample that owns the buffer.
    const QImage frame(
        map->data, width, height, qsizetype(width) * 4, QImage::Format_RGB32,
        [](void *held) {
            auto *h = static_cast<Held *>(held);
            gst_buffer_unmap(gst_sample_get_buffer(h->sample), h->map);
            gst_sample_unref(h->sample);
            delete h->map;
            delete h;
        },
        new Held{sample, map});
    {
        const QMutexLocker lock(&stream->mutex);
        stream->latest = frame;
    }
    stream->received.fetch_add(1);
    // At most one repaint request waits in the GUI thread's queue. If three frames arrive before
    // the GUI thread gets to run, received grows by three, the first posts the request, and one
    // paint shows the third.
    if (!stream->pending.exchange(true)) {
        QMetaObject::invokeMethod(
            stream->view,
            [stream] {
                // Cleared before update, so a frame stored from here on posts a new request. The
                // frame is stored before the flag is tested on the other side, so the newest frame
                // is not left without a repaint.
                stream->pending = false;
                stream->view->update();
            },
            Qt::QueuedConnection);
    }
    return GST_FLOW_OK;
}

// Arguments: port:WxH:FWxFH, one per stream (the widget's size, the frame's fitted size).
int runReceiver(const QStringList &streams)
{
    gst_init(nullptr, nullptr);
    QWidget window;
    auto *grid = new QGridLayout(&window);
    // The smallest square grid that holds all streams: 4 give 2 columns, 9 give 3 and 16 give 4.
    // With index 5 of 9, the view goes to row 1, column 2.
    const int columns = static_cast<int>(std::ceil(std::sqrt(streams.size())));
    std::vector<std::unique_ptr<PlainStream>> all;
    std::vector<PlainView *> views;
    for (const QString &described : streams) {
        const QStringList parts = described.split(u':');
        const QStringList box = parts.value(1).split(u'x');
        const QStringList fitted = parts.value(2).split(u'x');
        auto stream = std::make_unique<PlainStream>();
        auto *view = new PlainView(*stream);
        view->setFixedSize(box.value(0).toInt(), box.value(1).toInt());
        stream->view = view;
        // The size in the final caps makes videoconvertscale convert and scale in one element. The
        // appsink holds one buffer and drops the older one when the callback is late, and
        // sync=false hands frames over as they are decoded instead of waiting for their clock
        // time.
        const QString description =
            u"udpsrc port=%1 caps=\"application/x-rtp,media=video,encoding-name=VP8,payload=96,"
            u"clock-rate=90000\" ! rtpjitterbuffer latency=50 ! rtpvp8depay ! vp8dec threads=1 ! "
            u"videoconvertscale ! video/x-raw,format=BGRx,width=%2,height=%3 ! appsink name=sink "
            u"emit-signals=true max-buffers=1 drop=true sync=false"_s.arg(parts.value(0))
                .arg(fitted.value(0))
                .arg(fitted.value(1));
        GError *error = nullptr;
        stream->pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
        if (!stream->pipeline) {
            std::fprintf(stderr, "receiver: %s\n", error ? error->message : "no pipeline");
            return 1;
        }
        GstElement *sink = gst_bin_get_by_name(GST_BIN(stream->pipeline), "sink");
        g_signal_connect(sink, "new-sample", G_CALLBACK(onPlainSample), stream.get());
        // Getting the element by name returned a reference of its own; the pipeline keeps the sink
        // alive after this one is dropped.
        gst_object_unref(sink);
        const int index = static_cast<int>(views.size());
        grid->addWidget(view, index / columns, index % columns);
        views.push_back(view);
        all.push_back(std::move(stream));
    }
    window.show();
    for (const auto &stream : all)
        gst_element_set_state(stream->pipeline, GST_STATE_PLAYING);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        // Reads whatever has come, up to 64 bytes, and answers once per read. That makes one reply
        // per query because counts() waits for the answer before it returns. End of input or an
        // error stops the event loop.
        if (read(STDIN_FILENO, line, sizeof line) <= 0) {
            QCoreApplication::quit();
            return;
        }
        quint64 received = 0;
        quint64 painted = 0;
        for (const auto &stream : all)
            received += stream->received.load();
        for (const auto *view : views)
            painted += view->painted;
        std::printf("%llu %llu\n", static_cast<unsigned long long>(received),
                    static_cast<unsigned long long>(painted));
        // Standard output is a pipe here and so fully buffered; without the flush the reply would
        // stay in the buffer while the parent waits for it.
        std::fflush(stdout);
    });
    const int code = QApplication::exec();
    // Going to the NULL state stops the streaming threads, so no callback can touch a PlainStream
    // once the vector is destroyed.
    for (const auto &stream : all) {
        gst_element_set_state(stream->pipeline, GST_STATE_NULL);
        gst_object_unref(stream->pipeline);
    }
    return code;
}

// ---- The measuring side.

std::unique_ptr<QProcess> startGst(const QString &pipeline)
{
    auto gst = std::make_unique<QProcess>();
    gst->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    gst->start(u"gst-launch-1.0"_s, QStringList{u"-q"_s} + QProcess::splitCommand(pipeline));
    if (!gst->waitForStarted(5000))
        return nullptr;
    return gst;
}

// One encoder sends the test server's stream to one port per tile; the receiver is this
// program in its receiver role, drawing into widgets of the page's views' sizes.
struct LiveReceiver {
    std::unique_ptr<QProcess> sender;
    std::unique_ptr<QProcess> receiver;

    explicit LiveReceiver(const std::vector<QSize> &boxes)
    {
        const auto ports = freePorts(static_cast<int>(boxes.size()));
        QStringList clients;
        QStringList streams{u"--receiver"_s};
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            clients << u"127.0.0.1:"_s + QString::number(ports[i]);
            // The frame is fitted into the box with its shape kept: 640x360 in a 400x300 box
            // becomes 400x225. The lower bound of 2x2 keeps the size in the caps above zero for a
            // tiny box.
            const QSize fitted = kStream.scaled(boxes[i], Qt::KeepAspectRatio).expandedTo({2, 2});
            streams << u"%1:%2x%3:%4x%5"_s.arg(ports[i])
                           .arg(boxes[i].width())
                           .arg(boxes[i].height())
                           .arg(fitted.width())
                           .arg(fitted.height());
        }
        receiver = std::make_unique<QProcess>();
        receiver->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        receiver->start(QCoreApplication::applicationFilePath(), streams);
        if (!receiver->waitForStarted(5000))
            receiver.reset();
        sender = startGst(
            u"videotestsrc is-live=true pattern=smpte ! "
            u"video/x-raw,width=640,height=360,framerate=30/1 ! timeoverlay valignment=top "
            u"halignment=left ! vp8enc deadline=1 cpu-used=8 keyframe-max-dist=30 "
            u"target-bitrate=600000 ! rtpvp8pay pt=96 mtu=1200 ! multiudpsink clients="_s +
            clients.join(u',') + u" sync=false"_s);
    }
    ~LiveReceiver()
    {
        if (receiver) {
            // Closing the pipe is the receiver's signal to quit: its read returns 0, it leaves the
            // event loop and shuts its pipelines down. It is killed if that takes over five
            // seconds.
            receiver->closeWriteChannel();
            if (!receiver->waitForFinished(5000))
                receiver->kill();
        }
        if (sender) {
            sender->kill();
            sender->waitForFinished(5000);
        }
    }
    [[nodiscard]] bool running() const
    {
        return sender && receiver && receiver->state() == QProcess::Running;
    }
    // Frames received and painted so far, over all tiles.
    [[nodiscard]] std::pair<quint64, quint64> counts() const
    {
        receiver->write("?\n");
        while (!receiver->canReadLine())
            if (!receiver->waitForReadyRead(5000))
                return {};
        const QList<QByteArray> fields = receiver->readLine().trimmed().split(' ');
        return {fields.value(0).toULongLong(), fields.value(1).toULongLong()};
    }
};

// The page's video views that show the tiles of these identities.
struct PageTiles {
    std::vector<VideoView *> views;
    std::vector<std::shared_ptr<VideoFrameSource>> sources;

    [[nodiscard]] quint64 received() const
    {
        quint64 total = 0;
        for (const auto &source : sources)
            total += source->framesPushed();
        return total;
    }
    [[nodiscard]] quint64 painted() const
    {
        quint64 total = 0;
        for (const auto *view : views)
            total += view->paintedFrames();
        return total;
    }
};

// Participants whose tile is missing, hidden or still without a frame source are left out, so the
// result can be shorter than the participant list. The caller compares its size with the count it
// expects.
PageTiles pageTiles(QWidget &page, const MediaRoom &room)
{
    PageTiles tiles;
    for (const auto &participant : room.remoteParticipants()) {
        auto *tile = page.findChild<QWidget *>(kTilePrefix + participant->identity);
        auto *view = tile ? tile->findChild<VideoView *>() : nullptr;
        if (!view || !view->isVisible() || !view->track() || !view->track()->frames())
            continue;
        tiles.views.push_back(view);
        tiles.sources.push_back(view->track()->frames());
    }
    return tiles;
}

using kelvara::bench::median;

int measure(int count, const std::shared_ptr<SystemMediaEngine> &engine, testing::TestSfu &sfu)
{
    // One room per count, as in bench-4, keeps the cameras of an earlier round out of this one,
    // since the server is shared by all rounds.
    const QString roomName = u"bench-"_s + QString::number(count);
    std::shared_ptr<MediaRoom> viewer = engine->createRoom({});
    if (!QCoro::waitFor(viewer->connect(sfu.url(), sfu.token(roomName, u"viewer"_s))))
        return 1;
    sfu.control(u"/rooms/"_s + roomName + u"/synthetic"_s,
                {{u"identity"_s, u"tile"_s}, {u"count"_s, count}});
    if (!QTest::qWaitFor([&] { return viewer->remoteParticipants().size() == count; }, 30000)) {
        std::fprintf(stderr, "the tiles did not arrive\n");
        return 1;
    }
    core::AppConfigState settings;
    settings.roomLayoutType = core::RoomLayoutType::galleryExtended;
    bench::MeetingPageServices services(settings, engine);
    std::unique_ptr<QWidget> page(services.pageOf(viewer));
    page->resize(kWindow);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return 1;
    PageTiles tiles;
    const bool painting = QTest::qWaitFor(
        [&] {
            // Looked up afresh on each poll, because views may appear while the page is still
            // laying out its tiles. The last lookup, the one that met the condition, is what the
            // sampling loop uses.
            tiles = pageTiles(*page, *viewer);
            return tiles.views.size() == static_cast<std::size_t>(count) &&
                   std::ranges::all_of(tiles.views,
                                       [](const VideoView *v) { return v->paintedFrames() > 0; });
        },
        30000);
    if (!painting) {
        std::fprintf(stderr, "the page did not paint %d tiles (%zu)\n", count, tiles.views.size());
        return 1;
    }
    std::vector<QSize> boxes;
    boxes.reserve(tiles.views.size());
    const qreal ratio = page->devicePixelRatioF();
    // Widget sizes are in logical pixels; the baseline gets physical ones, so both sides scale to
    // as many pixels. A view 300 wide at a ratio of 1.5 gives 450.
    for (const auto *view : tiles.views)
        boxes.push_back(QSize(qRound(view->width() * ratio), qRound(view->height() * ratio)));

    LiveReceiver baseline(boxes);
    QTest::qWait(2000); // both sides past their start
    if (!baseline.running()) {
        std::fprintf(stderr, "the GStreamer receiver did not start\n");
        return 1;
    }
    std::vector<double> ours, theirs, fps, paintedFps, theirFps, theirPainted, server;
    const qint64 serverPid = mediaServerPid();
    for (int sample = 0; sample < kSamples; ++sample) {
        const quint64 framesBefore = tiles.received();
        const quint64 paintedBefore = tiles.painted();
        const double cpuBefore = ownCpuSeconds();
        const double serverBefore = childCpuSeconds(serverPid);
        QTest::qWait(kWindowMs);
        // CPU seconds per second of wall time, a fraction of one core: 0.6 s spent in a 3000 ms
        // window gives 0.2, printed as 20.
        ours.push_back((ownCpuSeconds() - cpuBefore) * 1000.0 / kWindowMs);
        server.push_back((childCpuSeconds(serverPid) - serverBefore) * 1000.0 / kWindowMs);
        // Divided by the tile count too: 360 frames over 4 tiles in 3000 ms are 30 per second per
        // tile.
        fps.push_back(static_cast<double>(tiles.received() - framesBefore) * 1000.0 / kWindowMs /
                      count);
        paintedFps.push_back(static_cast<double>(tiles.painted() - paintedBefore) * 1000.0 /
                             kWindowMs / count);

        // The CPU readings sit inside the two count queries, so the second query is not charged to
        // the window. qWait keeps this process's event loop running, and the page goes on painting
        // meanwhile.
        const auto [receivedBefore, theirPaintedBefore] = baseline.counts();
        const double gstBefore = childCpuSeconds(baseline.receiver->processId());
        QTest::qWait(kWindowMs);
        const double gstAfter = childCpuSeconds(baseline.receiver->processId());
        const auto [receivedAfter, theirPaintedAfter] = baseline.counts();
        theirs.push_back((gstAfter - gstBefore) * 1000.0 / kWindowMs);
        theirFps.push_back(static_cast<double>(receivedAfter - receivedBefore) * 1000.0 /
                           kWindowMs / count);
        theirPainted.push_back(static_cast<double>(theirPaintedAfter - theirPaintedBefore) *
                               1000.0 / kWindowMs / count);
    }
    const double our = median(ours);
    const double their = median(theirs);
    // Per frame too: a side that falls behind the stream spends less per second.
    const double perFrame = (our / median(fps)) / (their / median(theirFps));
    const auto [least, most] = std::ranges::minmax(fps);
    std::printf("%5d  %4dx%-4d  %8.1f  %8.1f  %5.2f  %9.2f  %5.1f (%4.1f-%4.1f)  %7.1f  %7.1f  "
                "%7.1f  %6.1f\n",
                count, boxes.front().width(), boxes.front().height(), our * 100, their * 100,
                our / their, perFrame, median(fps), least, most, median(paintedFps),
                median(theirFps), median(theirPainted), median(server) * 100);
    std::fflush(stdout);
    // The page is destroyed while its services and the room still exist, and after the last use of
    // the views in tiles.
    page.reset();
    QCoro::waitFor(viewer->disconnect());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to be set before QApplication is built, which picks its platform plugin then. A value
    // already set by the user is kept, and the receiver child inherits the same environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // Tested before the test server is created, so a receiver child does not start a server of its
    // own.
    if (arguments.value(1) == u"--receiver")
        return runReceiver(arguments.mid(2));
    testing::TestSfu sfu;
    if (!sfu.isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(sfu.whyNotRunning()));
        return 1;
    }
    auto engine =
        std::make_shared<SystemMediaEngine>(SystemMediaEngine::Settings{.syntheticSources = true});
    std::printf("%d windows of %d ms per side; CPU in %% of a core; frames/s per tile\n", kSamples,
                kWindowMs);
    std::printf("tiles  view_size  kelvara%%  gstream%%  ratio  per_frame  received (min-max)  "
                "painted  gst_rcv  gst_pnt  server%%\n");
    for (const int count : {1, 4, 9, 16}) {
        if (measure(count, engine, sfu) != 0)
            return 1;
    }
    return 0;
}
