// The GUI thread's CPU of the meeting page with 50 tiles while the active speakers change at
// 10 Hz, against the same page while they do not: one page over the in-process media server,
// its received cameras fed at 15 fps from a thread of their own, the two conditions taking turns
// window by window, median of WINDOWS (default 12, at least 10) windows of each. First, the
// meeting holder's watcher callbacks per speaking event, counted one event at a time.
#include "features/meeting_session/state/meeting_room_bloc.h"
#include "meeting_page_services.h"
#include "platform/media/media_room.h"
#include "platform/media/video_view.h"
#include "support/bench_timing.h"
#include "support_media/in_process_media_engine.h"
#include "support_media/in_process_media_hub.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <QCoroTask>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;
namespace media = kelvara::platform::media;

namespace {

const QString kRoom = u"bench"_s;
constexpr int kRemotes = 49; // and our own tile: 50
constexpr auto kWindow = std::chrono::seconds(2);
constexpr auto kSpeakerPeriod = std::chrono::milliseconds(100);
constexpr auto kFramePeriod = std::chrono::microseconds(1'000'000 / 15);

using kelvara::bench::median;
using kelvara::bench::threadCpuMs;

// Each event makes another peer the loudest speaker; the page is given time to take it in.
void countWakes(media::InProcessMediaHub &hub, const room::MeetingRoomBloc &meeting)
{
    constexpr int kEvents = 20;
    int published = 0;
    QObject counter;
    QObject::connect(&meeting, &StateHolderCore::stateChanged, &counter,
                     [&published] { ++published; });
    const std::size_t before = meeting.watcherCalls();
    for (int i = 0; i < kEvents; ++i) {
        hub.setSpeakers(kRoom, {{u"peer%1"_s.arg(i * 7 % kRemotes), 0.9f},
                                {u"peer%1"_s.arg((i * 7 + 3) % kRemotes), 0.4f}});
        QTest::qWait(150);
    }
    const auto calls = double(meeting.watcherCalls() - before);
    std::printf("%d speaking events: %d states published, %.0f meeting watcher calls, "
                "%.1f per event\n",
                kEvents, published, calls, calls / kEvents);
}

// A camera as a decoder delivers it: a frame at the size each view asks for, from a media thread.
class CameraFeed {
public:
    explicit CameraFeed(QList<std::shared_ptr<media::VideoFrameSource>> sources)
        : m_sources(std::move(sources))
        , m_thread([this] { run(); })
    {
    }
    ~CameraFeed()
    {
        m_running = false;
        m_thread.join();
    }

private:
    void run()
    {
        auto next = std::chrono::steady_clock::now();
        int frame = 0;
        while (m_running) {
            for (const auto &source : std::as_const(m_sources))
                source->push(frameOf(source->displayBox(), frame));
            ++frame;
            next += kFramePeriod;
            std::this_thread::sleep_until(next);
        }
    }
    // A moving test pattern, two images per size.
    QImage frameOf(QSize box, int frame)
    {
        if (!box.isValid() || box.isEmpty())
            box = QSize(640, 360);
        const auto key =
            (quint64(box.width()) << 33) | (quint64(box.height()) << 1) | quint64(frame % 2);
        auto found = m_frames.find(key);
        if (found == m_frames.end()) {
            QImage image(box, QImage::Format_RGB32);
            QPainter painter(&image);
            QLinearGradient gradient(0, 0, box.width(), box.height());
            gradient.setColorAt(0, frame % 2 ? Qt::darkBlue : Qt::darkGreen);
            gradient.setColorAt(1, frame % 2 ? Qt::yellow : Qt::magenta);
            painter.fillRect(image.rect(), gradient);
            found = m_frames.insert(key, image);
        }
        return *found;
    }

    QList<std::shared_ptr<media::VideoFrameSource>> m_sources;
    QHash<quint64, QImage> m_frames;
    std::atomic<bool> m_running{true};
    std::thread m_thread;
};

// Frames painted since the last call; views come and go as the tiles are re-sorted.
class PaintedFrames {
public:
    quint64 since(const QWidget &page)
    {
        QHash<const media::VideoView *, quint64> now;
        quint64 painted = 0;
        for (const auto *view : page.findChildren<media::VideoView *>()) {
            const quint64 count = view->paintedFrames();
            const quint64 before = m_seen.value(view, 0);
            painted += count >= before ? count - before : count; // a new view at an old address
            now.insert(view, count);
        }
        m_seen = std::move(now);
        return painted;
    }

private:
    QHash<const media::VideoView *, quint64> m_seen;
};

int run(int windows)
{

    media::InProcessMediaHub hub;
    media::InProcessMediaEngine engine{hub};
    const media::TrackInfo camera{
        {}, u"camera"_s, media::TrackKind::Video, media::TrackSource::Camera, false, {}};
    for (int i = 0; i < kRemotes; ++i) {
        const QString id = u"peer%1"_s.arg(i);
        hub.addSyntheticParticipant(
            kRoom, {{}, id, id, uR"({"displayName":"Peer %1"})"_s.arg(i), {camera}});
    }
    std::shared_ptr<media::MediaRoom> room = engine.createRoom({});
    const QString token = hub.issueToken({kRoom, u"me"_s, u"me"_s, uR"({"displayName":"Me"})"_s});
    if (!QCoro::waitFor(room->connect(QUrl(u"inproc:"_s), token)))
        qFatal("speakers: the in-process room did not connect");

    bench::MeetingPageServices services;
    std::unique_ptr<QWidget> page(services.pageOf(room));
    page->resize(1280, 720);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        qFatal("speakers: the page was not shown");
    // Every remote camera subscribed and given a view.
    QList<std::shared_ptr<media::VideoFrameSource>> received;
    if (!QTest::qWaitFor(
            [&] {
                received.clear();
                for (const auto &participant : room->remoteParticipants())
                    for (const auto &publication : participant->publications)
                        if (publication->track && publication->track->frames())
                            received.append(publication->track->frames());
                return received.size() == kRemotes;
            },
            10000))
        qFatal("speakers: the cameras were not received");
    CameraFeed feed(received);

    bool speakersOn = false;
    QTimer speakers;
    speakers.setInterval(kSpeakerPeriod);
    QObject::connect(&speakers, &QTimer::timeout, [&] {
        if (!speakersOn)
            return;
        // One to three of them speak, louder or softer, as a lively meeting goes.
        QList<std::pair<QString, float>> levels;
        auto *random = QRandomGenerator::global();
        for (int n = random->bounded(1, 4); n > 0; --n)
            levels.append({u"peer%1"_s.arg(random->bounded(kRemotes)),
                           float(random->bounded(20, 100)) / 100});
        hub.setSpeakers(kRoom, levels);
    });
    speakers.start();
    QTest::qWait(int(std::chrono::milliseconds(kWindow).count())); // the page settles
    countWakes(hub, *services.meeting.lock());

    std::vector<double> on, off;
    quint64 framesOn = 0;
    quint64 framesOff = 0;
    PaintedFrames painted;
    for (int i = 0; i < 2 * windows; ++i) {
        speakersOn = i % 2 == 0;
        painted.since(*page);
        const double before = threadCpuMs();
        QTest::qWait(int(std::chrono::milliseconds(kWindow).count()));
        const double perSecond =
            (threadCpuMs() - before) / double(std::chrono::seconds(kWindow).count());
        (speakersOn ? on : off).push_back(perSecond);
        (speakersOn ? framesOn : framesOff) += painted.since(*page);
    }
    speakersOn = false;

    const double onMs = median(on);
    const double offMs = median(off);
    const double seconds = double(windows) * double(std::chrono::seconds(kWindow).count());
    std::printf("%-14s %14s %12s\n", "speakers", "GUI CPU ms/s", "frames/s");
    std::printf("%-14s %14.1f %12.0f\n", "10 Hz", onMs, double(framesOn) / seconds);
    std::printf("%-14s %14.1f %12.0f\n", "off", offMs, double(framesOff) / seconds);
    std::printf("ratio %.2f (windows %d of %lld s each)\n", onMs / offMs, windows,
                static_cast<long long>(std::chrono::seconds(kWindow).count()));
    std::fflush(stdout);
    // Left as Leave leaves it: the page goes after its room.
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
    try {
        return run(argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 12);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "speakers: %s\n", error.what());
        return 1;
    }
}
