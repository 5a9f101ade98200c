// kelvara_bench_chat_panel [RUNS] [MESSAGES]
// Appends MESSAGES (default 5,000) chat messages one at a time to the meeting chat as the
// program builds it: each a messageCreated frame read by the chat's decoder and handed to the
// real-time service's stream, which the holder (ChatBlocNew) folds into its state and the panel
// (MeetingChatPanel, shown offscreen) renders. The baseline appends the same texts one by one to
// a QStringListModel in a QListView of the same size, keeping the newest row in view as the
// panel does. Each append is followed by one turn of the event loop; the panel draws once a
// frame, so in the first and the last 100 appends each waits until its row is drawn, and an
// append is timed in the main thread's CPU time. Then each side's list is scrolled from top to
// bottom, half a viewport a step, and every paint of the viewport is timed (a synchronous
// repaint after the step). The
// two sides take turns run by run, RUNS runs (default 10, at least 10); the medians and ratios
// are printed. The holder's list is emptied between runs by a history reply with no messages,
// as the server would send it.
#include "chat_bench_stack.h"
#include "support/bench_timing.h"

#include "features/chat/ui/chat_message_list.h"
#include "models/chat/chat_events.h"

#include <QApplication>
#include <QListView>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using kelvara::bench::median;
using kelvara::bench::threadCpuMs;

// The appends measured one by one at the start and at the end of a run.
constexpr std::size_t kWindow = 100;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Frame {
    std::string json;
    QString text;
};

std::vector<Frame> chatFrames(int count)
{
    const char *authors[] = {R"({"id":"user-bob","displayName":"Bob B","isViewer":false})",
                             R"({"id":"user-alice","displayName":"Alice A","isViewer":false})",
                             R"({"id":"user-carol","displayName":"Carol C","isViewer":false})"};
    std::vector<Frame> frames;
    for (int id = 1; id <= count; ++id) {
        const std::string text = "Message number " + std::to_string(id) +
                                 (id % 3 == 0 ? " with a longer line of chat text that wraps "
                                                "onto a second line of the bubble"
                                              : " about the plan");
        std::string json = R"({"type":"messageCreated","payload":{"text":")" + text + R"(","id":)" +
                           std::to_string(id) + R"(,"author":)" + authors[(id / 2) % 3] +
                           R"(,"createdAt":"2026-12-31T09:00:00Z","updatedAt":null,)"
                           R"("repliedMessage":null,"attachments":null,"isSystemMessage":false,)"
                           R"("systemMessagePayload":null}})";
        frames.push_back({std::move(json), QString::fromStdString(text)});
    }
    return frames;
}

struct Run {
    std::vector<double> appendMs; // one per append
    std::vector<double> paintMs;  // one per scroll step
};

// Scrolls from top to bottom, half a viewport a step, timing each paint of the viewport.
void scrollThrough(QAbstractItemView &view, Run &run)
{
    QScrollBar *bar = view.verticalScrollBar();
    const int step = std::max(1, view.viewport()->height() / 2);
    for (int value = 0;; value += step) {
        bar->setValue(std::min(value, bar->maximum()));
        QApplication::processEvents();
        const auto start = Clock::now();
        view.viewport()->repaint();
        run.paintMs.push_back(msSince(start));
        if (value >= bar->maximum())
            break;
    }
}

// Turns the event loop until the list shows `rows` rows, then once more for their paint; the
// wait between frames costs no CPU time.
void waitForRows(const QAbstractItemView &view, int rows)
{
    while (view.model()->rowCount() != rows)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
}

Run ours(kelvara::bench::ChatStack &stack, const std::vector<Frame> &frames)
{
    stack.emptyList();
    auto stream = stack.service().watchEvents();
    const QAbstractItemView &list = *stack.panel().list();
    waitForRows(list, 0);
    Run run;
    run.appendMs.reserve(frames.size());
    const auto count = frames.size();
    for (std::size_t i = 0; i < count; ++i) {
        const double start = threadCpuMs();
        auto event = kelvara::models::decodeChatEventText(frames[i].json);
        if (event)
            (*stream)->add(kelvara::chat::ChatStreamItem{std::move(*event)});
        // The panel draws once a frame: in the measured windows every append waits for its row
        // to be drawn, so its time holds the drawing as well.
        if (i < kWindow || i >= count - kWindow)
            waitForRows(list, int(i + 1));
        else
            QApplication::processEvents();
        run.appendMs.push_back(threadCpuMs() - start);
    }
    waitForRows(list, int(count));
    if (stack.holder().state().messages.size() != qsizetype(frames.size()))
        std::fprintf(stderr, "the holder holds %lld of %zu messages\n",
                     static_cast<long long>(stack.holder().state().messages.size()), frames.size());
    QAbstractItemView &view = *stack.panel().list();
    stack.panel().list()->finishScrolling();
    scrollThrough(view, run);
    return run;
}

Run baseline(QWidget &window, const std::vector<Frame> &frames)
{
    QStringListModel model;
    QListView view(&window);
    view.setModel(&model);
    view.setGeometry(0, 0, window.width(), window.height());
    view.show();
    QApplication::processEvents();
    Run run;
    run.appendMs.reserve(frames.size());
    for (const Frame &frame : frames) {
        const double start = threadCpuMs();
        const int row = model.rowCount();
        model.insertRows(row, 1);
        model.setData(model.index(row), frame.text);
        view.scrollToBottom();
        QApplication::processEvents();
        run.appendMs.push_back(threadCpuMs() - start);
    }
    scrollThrough(view, run);
    return run;
}

double mean(const std::vector<double> &values, std::size_t from, std::size_t to)
{
    double sum = 0;
    for (std::size_t i = from; i < to; ++i)
        sum += values[i];
    return sum / double(to - from);
}

double percentile(std::vector<double> values, double p)
{
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

} // namespace

int main(int argc, char *argv[])
{
    kelvara::bench::useOffscreenUnlessTold();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10;
    const int count = argc > 2 ? std::max(200, std::atoi(argv[2])) : 5000;
    kelvara::bench::BackendThread backend;
    const auto made = kelvara::bench::ChatStack::connectedOver(backend);
    if (!made)
        return 1;
    kelvara::bench::ChatStack &stack = *made;
    QWidget plain;
    plain.resize(stack.window().size());
    plain.show();

    const std::vector<Frame> frames = chatFrames(count);
    std::vector<double> oursAppend, baseAppend, oursEarly, oursLate, oursPaintMax, oursPaint99,
        basePaintMax, basePaint99;
    const auto record = [&](const Run &run, std::vector<double> &append, std::vector<double> &max,
                            std::vector<double> &p99) {
        append.push_back(mean(run.appendMs, 0, run.appendMs.size()));
        max.push_back(*std::ranges::max_element(run.paintMs));
        p99.push_back(percentile(run.paintMs, 0.99));
    };
    for (int i = 0; i < runs; ++i) {
        const auto runOurs = [&] {
            const Run run = ours(stack, frames);
            record(run, oursAppend, oursPaintMax, oursPaint99);
            oursEarly.push_back(mean(run.appendMs, 0, kWindow));
            oursLate.push_back(
                mean(run.appendMs, run.appendMs.size() - kWindow, run.appendMs.size()));
        };
        const auto runBase = [&] {
            const Run run = baseline(plain, frames);
            record(run, baseAppend, basePaintMax, basePaint99);
        };
        if (i % 2 == 0) {
            runOurs();
            runBase();
        } else {
            runBase();
            runOurs();
        }
    }

    const double ourAppend = median(oursAppend);
    const double baseAppendMs = median(baseAppend);
    const double early = median(oursEarly);
    const double late = median(oursLate);
    std::printf("chat panel: %d messages appended one by one, %d runs each, interleaved\n", count,
                runs);
    std::printf("  per append: ours %.3f ms, QListView + QStringListModel %.3f ms, "
                "ratio %.2f (bound 3)\n",
                ourAppend, baseAppendMs, ourAppend / baseAppendMs);
    std::printf(
        "  ours per append at %d messages %.3f ms, at 100 %.3f ms, ratio %.2f (bound 1.5)\n", count,
        late, early, late / early);
    std::printf("  viewport paint while scrolling: ours worst %.2f ms (median of runs), p99 "
                "%.2f ms; baseline worst %.2f ms, p99 %.2f ms (bound 16.7 ms a paint)\n",
                median(oursPaintMax), median(oursPaint99), median(basePaintMax),
                median(basePaint99));
    const bool within =
        ourAppend / baseAppendMs <= 3.0 && late / early <= 1.5 && median(oursPaintMax) <= 16.7;
    std::printf("  %s\n", within ? "within bounds" : "OUT OF BOUNDS");
    return 0;
}
