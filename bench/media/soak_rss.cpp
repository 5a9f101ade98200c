// Memory over a long call: one room publishing its microphone and camera and receiving
// nine synthetic publishers (camera and microphone each) painted into visible views, for
// SECONDS (default 600). Prints the RSS every 30 s and the growth after the first minute;
// exits 1 when it is 5 % or more, or when the room ends early. One meeting only: what left
// meetings give back is the repeated-meetings test's (platform_tests).
#include "platform/media/media_room.h"
#include "platform/media/system/system_media_engine.h"
#include "platform/media/video_view.h"
#include "test_sfu.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QTest>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace kelvara::platform::media;

namespace {

constexpr int kTiles = 9;
// Must stay a multiple of kReportSeconds: the reference reading is taken only at the report whose
// second equals it, here the second one.
constexpr int kSettleSeconds = 60;
constexpr int kReportSeconds = 30;

// Resident memory in KiB, or 0 when the status can't be opened or has no such line. "VmRSS:  51200
// kB" loses its six-character label, is trimmed and split at the space, which gives 51200.
long rssKib()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // At least 70 seconds, so the loop below always reaches the settling mark; an argument that
    // isn't a number counts as 0 and also gives 70.
    const int seconds = argc > 1 ? std::max(kSettleSeconds + 10, atoi(argv[1])) : 600;
    kelvara::testing::TestSfu sfu;
    if (!sfu.isRunning()) {
        std::fprintf(stderr, "%s\n", qPrintable(sfu.whyNotRunning()));
        return 1;
    }
    SystemMediaEngine engine({.syntheticSources = true});
    auto room = engine.createRoom({});
    if (!QCoro::waitFor(room->connect(sfu.url(), sfu.token(u"soak"_s, u"caller"_s))))
        return 1;
    const auto microphone = QCoro::waitFor(room->setMicrophoneEnabled(true));
    const auto camera = QCoro::waitFor(room->setCameraEnabled(true));
    if (!microphone || !camera) {
        std::fprintf(stderr, "publishing failed\n");
        return 1;
    }
    sfu.control(u"/rooms/soak/synthetic"_s,
                {{u"identity"_s, u"tile"_s}, {u"count"_s, kTiles}, {u"audio"_s, true}});
    QWidget window;
    auto *grid = new QGridLayout(&window);
    const bool arrived = QTest::qWaitFor(
        [&] {
            int tracks = 0;
            for (const auto &participant : room->remoteParticipants()) {
                const auto video = participant->publicationBySource(TrackSource::Camera);
                tracks += video && video->track;
            }
            // Waits for the tracks, not just the publications, because the grid below dereferences
            // each participant's camera publication without a check.
            return tracks == kTiles;
        },
        30000);
    if (!arrived) {
        std::fprintf(stderr, "the tiles did not arrive\n");
        return 1;
    }
    int index = 0;
    for (const auto &participant : room->remoteParticipants()) {
        // The layout hands each view to the window, which is declared after the room and so
        // destroys its views before the room goes.
        auto *view = new VideoView;
        view->setTrack(participant->publicationBySource(TrackSource::Camera)->track);
        // Fills three columns row by row: index 5 lands in row 1, column 2.
        grid->addWidget(view, index / 3, index % 3);
        ++index;
    }
    window.resize(1280, 720);
    window.show();

    QElapsedTimer clock;
    clock.start();
    long settled = 0;
    std::printf("seconds  rss_kib\n");
    for (int second = kReportSeconds; second <= seconds; second += kReportSeconds) {
        // Waits until a time counted from the start, so delays don't add up: at 30,012 ms the wait
        // for second 60 is 29,988 ms. The event loop runs meanwhile, which keeps the views
        // painting.
        QTest::qWait(static_cast<int>(qint64{second} * 1000 - clock.elapsed()));
        if (room->connectionState() != ConnectionState::Connected) {
            std::fprintf(stderr, "the room ended after %d s\n", second);
            return 1;
        }
        const long rss = rssKib();
        if (second == kSettleSeconds)
            settled = rss;
        std::printf("%7d  %7ld\n", second, rss);
        std::fflush(stdout);
    }
    const double growth =
        100.0 * static_cast<double>(rssKib() - settled) / static_cast<double>(settled);
    std::printf("growth after the first minute: %.1f %%\n", growth);
    QCoro::waitFor(room->disconnect());
    // Shrinking passes too: from 400,000 KiB, 418,000 is 4.5 % and exits 0, while 420,000 is 5 %
    // and exits 1.
    return growth < 5.0 ? 0 : 1;
}
