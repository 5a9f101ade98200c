// The meeting page showing 42 received 360p cameras (each its own colour, from the test media
// server) in a 1920x1080 window in the extended gallery, against plain widgets painting the
// same frame sources; then the page while the active speakers change at 10 Hz and the tiles'
// connection qualities change, against the page at rest. Measured: the main thread's CPU and
// the 99th percentile of the gaps between a tile's painted frames. The sides take turns run by
// run, RUNS of SECONDS each (default 10 of 30 s, at least 10 runs); the medians and their
// ratios are printed.
//
// Usage: kelvara_bench_meeting_tiles [--seconds N] [--runs N] [--shot FILE]
#include "meeting_page_services.h"
#include "platform/media/media_room.h"
#include "platform/media/system/system_media_engine.h"
#include "platform/media/video_frame_source.h"
#include "platform/media/video_view.h"
#include "support/bench_timing.h"
#include "test_sfu.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHash>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;
namespace media = kelvara::platform::media;

namespace {

const QString kRoom = u"tiles"_s;
constexpr int kPublishers = 42;
constexpr int kColumns = 7;
const QSize kWindowSize{1920, 1080};
constexpr auto kChurnPeriod = std::chrono::milliseconds(100);
constexpr int kQualityChangesPerTick = 4;
const QString kTilePrefix = u"tile:"_s;

using kelvara::bench::median;
using kelvara::bench::threadCpuMs;

// The baseline's tile: what a plain Qt program does with a frame source, asking for frames at
// its size as the page's views do, so both sides get the same frames.
class PlainTile final : public QWidget {
public:
    PlainTile(const QString &identity, std::shared_ptr<media::VideoFrameSource> frames)
        : m_frames(std::move(frames))
    {
        setObjectName(kTilePrefix + identity);
        connect(m_frames.get(), &media::VideoFrameSource::frameReady, this,
                qOverload<>(&QWidget::update));
    }
    ~PlainTile() override { m_frames->setDisplayBox(this, {}); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QImage frame = m_frames->latest();
        if (frame.isNull())
            return;
        QPainter painter(this);
        QRect target({}, frame.size().scaled(size(), Qt::KeepAspectRatio));
        target.moveCenter(rect().center());
        painter.drawImage(target, frame);
    }
    void resizeEvent(QResizeEvent *) override { announceBox(); }
    void showEvent(QShowEvent *) override { announceBox(); }
    void hideEvent(QHideEvent *) override { announceBox(); }

private:
    void announceBox()
    {
        m_frames->setDisplayBox(this, isVisible() ? size() * devicePixelRatio() : QSize(0, 0));
    }

    std::shared_ptr<media::VideoFrameSource> m_frames;
};

// The gaps between a tile's painted frames, by identity: paints of the views inside an object
// named "tile:<identity>" (the page's tiles) or of that object itself (the plain tiles). A gap
// counts only while one view shows the identity throughout: a tile that leaves the screen (a
// re-sort, a hidden view) and comes back starts anew.
class PaintClock final : public QObject {
public:
    struct Run {
        double p99GapMs = 0;
        double framesPerTile = 0; // per second
        int tiles = 0;
    };

    void start()
    {
        m_gaps.clear();
        m_last.clear();
        m_showing.clear();
        m_frames = 0;
        m_clock.start();
        m_recording = true;
    }
    Run stop(double seconds)
    {
        m_recording = false;
        Run run;
        run.tiles = int(m_last.size());
        if (!m_gaps.empty()) {
            const auto p99 = m_gaps.begin() + qsizetype(double(m_gaps.size() - 1) * 0.99);
            std::nth_element(m_gaps.begin(), p99, m_gaps.end());
            run.p99GapMs = *p99;
        }
        run.framesPerTile = run.tiles ? double(m_frames) / run.tiles / seconds : 0;
        return run;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!m_recording || (event->type() != QEvent::Paint && event->type() != QEvent::Hide))
            return false;
        if (!qobject_cast<media::VideoView *>(object) && !dynamic_cast<PlainTile *>(object))
            return false;
        if (event->type() == QEvent::Hide) {
            m_showing.remove(object);
            return false;
        }
        for (const QObject *up = object; up; up = up->parent()) {
            if (up->objectName().startsWith(kTilePrefix)) {
                painted(object, up->objectName());
                break;
            }
        }
        return false;
    }

private:
    void painted(const QObject *view, const QString &identity)
    {
        const qint64 now = m_clock.nsecsElapsed();
        const auto last = m_last.constFind(identity);
        if (last != m_last.cend() && last->view == view && m_showing.value(view) == identity)
            m_gaps.push_back(double(now - last->at) / 1e6);
        m_last.insert(identity, {view, now});
        m_showing.insert(view, identity);
        ++m_frames;
    }

    struct LastPaint {
        const QObject *view = nullptr;
        qint64 at = 0;
    };
    QElapsedTimer m_clock;
    std::vector<double> m_gaps; // ms
    QHash<QString, LastPaint> m_last;
    QHash<const QObject *, QString> m_showing; // what each view painted last
    qsizetype m_frames = 0;
    bool m_recording = false;
};

// Speakers at 10 Hz and a few tiles' qualities each tick, sent to the server from a thread of
// its own, so the main thread measured does only what the page does with them.
class Churn {
public:
    Churn(testing::TestSfu &sfu, const QStringList &identities)
        : m_thread(QThread::create([this, &sfu, identities] { run(sfu, identities); }))
    {
        m_thread->start();
    }
    ~Churn()
    {
        m_running = false;
        m_thread->wait();
    }
    void setOn(bool on) { m_on = on; }

private:
    void run(testing::TestSfu &sfu, const QStringList &identities)
    {
        static const QStringList qualities{u"excellent"_s, u"good"_s, u"poor"_s, u"lost"_s};
        auto *random = QRandomGenerator::global();
        auto next = std::chrono::steady_clock::now();
        while (m_running) {
            if (m_on) {
                QList<std::pair<QString, double>> levels;
                for (int n = random->bounded(1, 4); n > 0; --n)
                    levels.append({identities[random->bounded(identities.size())],
                                   double(random->bounded(20, 100)) / 100});
                sfu.setSpeakers(kRoom, levels);
                for (int n = 0; n < kQualityChangesPerTick; ++n)
                    sfu.setQuality(kRoom, identities[random->bounded(identities.size())],
                                   qualities[random->bounded(qualities.size())]);
            }
            next += kChurnPeriod;
            std::this_thread::sleep_until(next);
        }
    }

    std::atomic<bool> m_on{false};
    std::atomic<bool> m_running{true};
    std::unique_ptr<QThread> m_thread;
};

struct Side {
    std::vector<double> cpu; // main thread, ms per second
    std::vector<double> p99;
    std::vector<double> fps;
    int tiles = 0;

    void add(double cpuMsPerSecond, const PaintClock::Run &run)
    {
        cpu.push_back(cpuMsPerSecond);
        p99.push_back(run.p99GapMs);
        fps.push_back(run.framesPerTile);
        tiles = std::max(tiles, run.tiles);
    }
    void print(const char *name) const
    {
        std::printf("%-34s %14.1f %14.1f %14.1f %6d\n", name, median(cpu), median(p99), median(fps),
                    tiles);
        std::fflush(stdout);
    }
};

void printRatio(const char *what, const Side &side, const Side &baseline)
{
    std::printf("%s: main CPU %.2fx, p99 paint gap %.2fx\n", what,
                median(side.cpu) / median(baseline.cpu), median(side.p99) / median(baseline.p99));
}

bool shown(QWidget &window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

int run(int seconds, int runs, const QString &shot)
{
    testing::TestSfu sfu;
    if (!sfu.isRunning()) {
        std::fprintf(stderr, "meeting_tiles: %s\n", qPrintable(sfu.whyNotRunning()));
        return 1;
    }
    auto engine = std::make_shared<media::SystemMediaEngine>(
        media::SystemMediaEngine::Settings{.syntheticSources = true});
    std::shared_ptr<media::MediaRoom> room = engine->createRoom({});
    if (!QCoro::waitFor(room->connect(sfu.url(), sfu.token(kRoom, u"viewer"_s)))) {
        std::fprintf(stderr, "meeting_tiles: the room did not connect\n");
        return 1;
    }
    const auto publishers = sfu.addSynthetic(kRoom, u"cam"_s, kPublishers, u"palette"_s);
    if (publishers.size() != kPublishers) {
        std::fprintf(stderr, "meeting_tiles: the server made no publishers\n");
        return 1;
    }

    QStringList identities;
    QList<std::shared_ptr<media::VideoFrameSource>> sources;
    const bool received = QTest::qWaitFor(
        [&] {
            identities.clear();
            sources.clear();
            for (const auto &publisher : publishers) {
                const auto participant = room->participantByIdentity(publisher.identity);
                const auto camera =
                    participant ? participant->publicationBySource(media::TrackSource::Camera)
                                : nullptr;
                if (!camera || !camera->track || !camera->track->frames() ||
                    camera->track->frames()->latest().isNull())
                    return false;
                identities.append(publisher.identity);
                sources.append(camera->track->frames());
            }
            return true;
        },
        60000);
    if (!received) {
        std::fprintf(stderr, "meeting_tiles: the cameras were not received\n");
        return 1;
    }

    // The page opens on a room whose cameras are there, as when one joins a running meeting.
    core::AppConfigState settings;
    settings.roomLayoutType = core::RoomLayoutType::galleryExtended;
    bench::MeetingPageServices services(settings, engine);
    std::unique_ptr<QWidget> page(services.pageOf(room));
    page->resize(kWindowSize);
    if (!shown(*page)) {
        std::fprintf(stderr, "meeting_tiles: the page was not shown\n");
        return 1;
    }
    QWidget plain;
    auto *grid = new QGridLayout(&plain);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(8);
    for (qsizetype i = 0; i < identities.size(); ++i)
        grid->addWidget(new PlainTile(identities[i], sources[i]), int(i / kColumns),
                        int(i % kColumns));
    plain.resize(kWindowSize);

    PaintClock paints;
    qApp->installEventFilter(&paints);
    const auto measure = [&](Side &side) {
        paints.start();
        const double before = threadCpuMs();
        QTest::qWait(seconds * 1000);
        side.add((threadCpuMs() - before) / seconds, paints.stop(seconds));
    };
    const auto settle = [] { QTest::qWait(1000); };

    std::printf("meeting_tiles: %d publishers, %dx%d, %d runs of %d s per side\n", kPublishers,
                kWindowSize.width(), kWindowSize.height(), runs, seconds);
    std::printf("%-34s %14s %14s %14s %6s\n", "side", "main CPU ms/s", "p99 gap ms",
                "frames/s/tile", "tiles");
    std::fflush(stdout);

    Side onPage;
    Side onPlain;
    for (int i = 0; i < 2 * runs; ++i) {
        const bool pageTurn = i % 2 == 0;
        (pageTurn ? static_cast<QWidget &>(plain) : *page).hide();
        if (!shown(pageTurn ? *page : plain)) {
            std::fprintf(stderr, "meeting_tiles: a window was not shown\n");
            return 1;
        }
        settle();
        measure(pageTurn ? onPage : onPlain);
    }
    if (!shot.isEmpty()) {
        plain.hide();
        if (!shown(*page))
            return 1;
        settle();
        // What the window shows as its partial repaints left it, not a fresh paint.
        QGuiApplication::primaryScreen()->grabWindow(page->winId()).save(shot);
    }
    onPage.print("meeting page");
    onPlain.print("plain widgets");

    plain.hide();
    if (!shown(*page))
        return 1;
    Side churning;
    Side resting;
    {
        Churn churn(sfu, identities);
        for (int i = 0; i < 2 * runs; ++i) {
            const bool on = i % 2 == 0;
            churn.setOn(on);
            settle();
            measure(on ? churning : resting);
        }
    }
    churning.print("page, speakers 10 Hz + qualities");
    resting.print("page at rest");
    printRatio("meeting page / plain widgets", onPage, onPlain);
    printRatio("speakers and qualities / at rest (aim CPU <= 1.10x)", churning, resting);
    if (onPage.tiles < kPublishers)
        std::printf("note: the page showed %d of the %d cameras (tiles \"tile:<identity>\")\n",
                    onPage.tiles, kPublishers);
    std::fflush(stdout);

    qApp->removeEventFilter(&paints);
    QCoro::waitFor(room->disconnect());
    page.reset();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption seconds(u"seconds"_s, u"Length of one run (30)."_s, u"N"_s, u"30"_s);
    const QCommandLineOption runs(u"runs"_s, u"Runs of each side, at least 10 (10)."_s, u"N"_s,
                                  u"10"_s);
    const QCommandLineOption shot(u"shot"_s, u"Saves the page as shown to this PNG."_s, u"FILE"_s);
    parser.addOptions({seconds, runs, shot});
    parser.process(app);
    return run(std::max(1, parser.value(seconds).toInt()), std::max(10, parser.value(runs).toInt()),
               parser.value(shot));
}
