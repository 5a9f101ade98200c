// The share picker refreshing 20 windows every 3 s against a bare loop that reads the same 20
// windows with xcb GetImage at the same rate on the UI thread. Per round, each side runs one
// refresh period plus a margin (exactly one refresh inside) and reports the UI thread's CPU time,
// the whole process's CPU time and the longest stall of the UI thread (how late a 4 ms timer
// ticks). An idle round (the timer alone) shows what the measuring itself costs. Median and worst
// of RUNS (default 10) rounds, the three taking turns.
// Needs an X display: xvfb-run -a -s "-screen 0 1280x1024x24" kelvara_bench_screen_picker
#include "features/meeting_session/ui/screen_share_picker.h"
#include "platform/media/system/system_media_engine.h"
#include "support/bench_timing.h"
#include "support/x11_test_window.h"
#include "ui_kit/controls/lists/tab_bars.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;
namespace media = kelvara::platform::media;

namespace {

constexpr int kWindows = 20;
constexpr std::chrono::milliseconds kMargin{500};

qint64 cpuNs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Round {
    double uiMs = 0;
    double processMs = 0;
    double worstStallMs = 0;
};

// Runs the event loop for `span` while a 4 ms timer notes how late it ticks.
Round measure(std::chrono::milliseconds span)
{
    Round round;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(4);
    QElapsedTimer sinceTick;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        round.worstStallMs =
            std::max(round.worstStallMs, double(sinceTick.nsecsElapsed()) / 1e6 - 4);
        sinceTick.restart();
    });
    const qint64 ui = cpuNs(CLOCK_THREAD_CPUTIME_ID);
    const qint64 process = cpuNs(CLOCK_PROCESS_CPUTIME_ID);
    sinceTick.start();
    ticks.start();
    QTest::qWait(int(span.count()));
    round.uiMs = double(cpuNs(CLOCK_THREAD_CPUTIME_ID) - ui) / 1e6;
    round.processMs = double(cpuNs(CLOCK_PROCESS_CPUTIME_ID) - process) / 1e6;
    return round;
}

// The picker on its Window tab; measured from its first listing on.
Round pickerRound(QWidget &host, const std::shared_ptr<media::MediaEngine> &engine)
{
    auto *picker = new room::ScreenSharePicker(&host, engine, [](auto) {});
    picker->setScreenShareSourceKind(media::CaptureSourceKind::Window);
    if (!QTest::qWaitFor([&] { return picker->tiles().size() >= kWindows; }, 10000))
        std::fprintf(stderr, "the picker did not list the windows\n");
    QTest::qWait(200); // the tiles' first paint is no refresh
    const Round round = measure(room::ScreenSharePicker::kRefreshInterval + kMargin);
    delete picker;
    return round;
}

// GetImage of every window, as a picker without any of ours would read them.
void readWindows(xcb_connection_t *connection, const std::vector<xcb_window_t> &windows)
{
    for (const xcb_window_t window : windows) {
        auto *image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, 300, 180, ~0U),
            nullptr);
        std::free(image);
    }
}

Round bareRound(xcb_connection_t *connection, const std::vector<xcb_window_t> &windows)
{
    readWindows(connection, windows); // the first listing, outside the measure as for the picker
    QTimer period;
    period.setInterval(room::ScreenSharePicker::kRefreshInterval);
    QObject::connect(&period, &QTimer::timeout, [&] { readWindows(connection, windows); });
    period.start();
    return measure(room::ScreenSharePicker::kRefreshInterval + kMargin);
}

using kelvara::bench::median;

double worst(const std::vector<double> &values)
{
    return *std::ranges::max_element(values);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != u"xcb"_s) {
        std::fprintf(stderr, "needs an X display (QT_QPA_PLATFORM=xcb under Xvfb)\n");
        return 2;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<std::unique_ptr<kelvara::testing::X11TestWindow>> shown;
    std::vector<xcb_window_t> ids;
    for (int i = 0; i < kWindows; ++i) {
        const QColor colour = QColor::fromHsv(i * 360 / kWindows, 200, 230);
        shown.push_back(std::make_unique<kelvara::testing::X11TestWindow>(
            u"Window %1"_s.arg(i + 1), colour, QRect((i % 4) * 320, (i / 4) * 200, 300, 180)));
        ids.push_back(xcb_window_t(shown.back()->sourceId().mid(7).toUInt()));
    }
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const auto engine = std::make_shared<media::SystemMediaEngine>(
        media::SystemMediaEngine::Settings{.syntheticSources = true, .realScreenCapture = true});
    QWidget host;
    host.resize(900, 700);
    host.show();
    if (!QTest::qWaitForWindowExposed(&host))
        return 2;

    std::vector<double> pickerUi, pickerProcess, pickerStall, bareUi, bareProcess, bareStall,
        idleUi;
    for (int run = 0; run < runs; ++run) {
        idleUi.push_back(measure(room::ScreenSharePicker::kRefreshInterval + kMargin).uiMs);
        const Round picker = pickerRound(host, engine);
        const Round bare = bareRound(connection, ids);
        pickerUi.push_back(picker.uiMs);
        pickerProcess.push_back(picker.processMs);
        pickerStall.push_back(picker.worstStallMs);
        bareUi.push_back(bare.uiMs);
        bareProcess.push_back(bare.processMs);
        bareStall.push_back(bare.worstStallMs);
    }
    xcb_disconnect(connection);
    std::printf("%d windows, one refresh per %lld ms round, %d rounds each, interleaved\n",
                kWindows, qint64((room::ScreenSharePicker::kRefreshInterval + kMargin).count()),
                runs);
    std::printf("UI-thread CPU ms    picker median %.2f worst %.2f | bare GetImage median %.2f "
                "worst %.2f | ratio %.2f\n",
                median(pickerUi), worst(pickerUi), median(bareUi), worst(bareUi),
                median(pickerUi) / median(bareUi));
    const double idle = median(idleUi);
    std::printf(
        "UI-thread CPU ms above idle (%.2f)  picker %.2f | bare GetImage %.2f | ratio %.2f\n", idle,
        median(pickerUi) - idle, median(bareUi) - idle,
        (median(pickerUi) - idle) / (median(bareUi) - idle));
    std::printf("process CPU ms      picker median %.2f worst %.2f | bare GetImage median %.2f "
                "worst %.2f | ratio %.2f\n",
                median(pickerProcess), worst(pickerProcess), median(bareProcess),
                worst(bareProcess), median(pickerProcess) / median(bareProcess));
    std::printf("UI stall ms         picker median %.2f worst %.2f | bare GetImage median %.2f "
                "worst %.2f\n",
                median(pickerStall), worst(pickerStall), median(bareStall), worst(bareStall));
    return 0;
}
