// kelvara_bench_poll_votes [RUNS] [FRAMES]
// Publishes FRAMES (default 10,000) voteUpdated frames at 1,000 a second on the free room's poll
// channel "poll:<room id>" of the local backend (started here on 127.0.0.1, its real-time server
// on a thread of its own), each a new tally of the running poll's one question. They are
// received by the live poll as the program builds it: the real-time client and service
// (PollCentrifugeServiceImpl), the holder (PollBloc) and the overlay (PollOverlay, shown
// offscreen), signed in as Alice, who moderates the room and so sees the results as they change.
// The baseline receives the same frames the same way, on a channel whose name is as long: a bare
// WebSocket on the GUI thread that parses each frame with nlohmann-json and nothing more. Each
// side's figure is the GUI thread's CPU from the first frame sent to the last one received (ours:
// held by the holder). The two take turns run by run, RUNS runs (default 10, at least 10); the
// medians and their ratio are printed, with the overlay's repaints a second, the longest paint
// of the window and the longest single event the GUI thread handled while the frames came (no
// frame can be shown sooner than it ends). For comparison it also prints nlohmann-json parsing
// the frames' texts from memory, which leaves the socket out.
#include "bare_channel_reader.h"
#include "poll_bench_stack.h"
#include "support/bench_timing.h"
#include "support/paint_counter.h"

#include "base/values/json_type.h"
#include "grpc/backend_state.h"
#include "realtime/realtime_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using kelvara::bench::median;
using kelvara::bench::PaintCounter;
using kelvara::bench::threadCpuMs;
namespace seed = kelvara::backend::seed;

constexpr int kPerSecond = 1000;

// Times every event the GUI thread dispatches, and the window's paints, while `measuring`.
class TimedApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool measuring = false;
    const QObject *window = nullptr;
    double longestEventMs = 0;
    double longestPaintMs = 0;
    int paints = 0; // of the window: each one frame painted

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!measuring)
            return QApplication::notify(receiver, event);
        const bool isPaint = receiver == window && event->type() == QEvent::UpdateRequest;
        const auto start = Clock::now();
        const bool handled = QApplication::notify(receiver, event);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        longestEventMs = std::max(longestEventMs, ms);
        if (isPaint) {
            ++paints;
            longestPaintMs = std::max(longestPaintMs, ms);
        }
        return handled;
    }
};

// The tally after `vote` votes in all, spread over the four options.
kelvara::Json voteUpdated(int vote)
{
    return {{"type", "voteUpdated"},
            {"payload", kelvara::Json::array({{{"questionId", "q1"},
                                               {"answerConfigIdToVote",
                                                {{"a1", vote / 2},
                                                 {"a2", vote / 4},
                                                 {"a3", vote / 8},
                                                 {"a4", vote - vote / 2 - vote / 4 - vote / 8}}},
                                               {"totalVotes", vote},
                                               {"totalVotedUsers", vote}}})}};
}

// Publishes the frames on the backend's thread, paced by its clock: as many as are due every
// millisecond.
void publishPaced(kelvara::bench::BackendThread &backend, const std::string &channel, int firstVote,
                  int frames)
{
    backend.onServerThread([&](kelvara::backend::RealtimeServer &server) {
        auto *timer = new QTimer;
        timer->setTimerType(Qt::PreciseTimer);
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        auto sent = std::make_shared<int>(0);
        QObject::connect(timer, &QTimer::timeout, timer,
                         [timer, clock, sent, &server, channel, frames, firstVote] {
                             const int due =
                                 std::min(frames, int(clock->elapsed() * kPerSecond / 1000) + 1);
                             for (; *sent < due; ++*sent)
                                 server.broadcast(channel, voteUpdated(firstVote + *sent));
                             if (*sent == frames)
                                 timer->deleteLater();
                         });
        timer->start(1);
    });
}

struct Received {
    double cpuMs = 0;
    double windowS = 0;
    bool all = false;
};

// Publishes the frames and runs the event loop on its own, as the program's does (a wait that
// naps between its turns would hand the socket's frames over in batches), until `all` holds;
// `hear` hands the loop's quit to whatever sees the frames arrive.
Received receive(kelvara::bench::BackendThread &backend, const std::string &channel, int firstVote,
                 int frames, const std::function<bool()> &all,
                 const std::function<void(const std::function<void()> &)> &hear)
{
    const double cpuStart = threadCpuMs();
    const auto start = Clock::now();
    publishPaced(backend, channel, firstVote, frames);
    QEventLoop loop;
    hear([&] {
        if (all())
            loop.quit();
    });
    QTimer::singleShot(std::chrono::seconds(frames / kPerSecond + 20), &loop, &QEventLoop::quit);
    if (!all())
        loop.exec();
    // The last state's paint belongs to the run.
    QApplication::processEvents();
    return {threadCpuMs() - cpuStart, std::chrono::duration<double>(Clock::now() - start).count(),
            all()};
}

struct OurRun {
    double cpuMs = 0;
    double repaintsPerSecond = 0;
    double framesPerSecond = 0;
    double longestEventMs = 0;
    double longestPaintMs = 0;
};

int heldVotes(kelvara::bench::PollStack &stack)
{
    const auto &poll = stack.holder().state().statePoll;
    return poll && !poll->questions.isEmpty() ? poll->questions[0].totalVotes : -1;
}

std::optional<OurRun> ours(TimedApplication &app, kelvara::bench::BackendThread &backend,
                           kelvara::bench::PollStack &stack, PaintCounter &overlayPaints,
                           int firstVote, int frames)
{
    const int lastVote = firstVote + frames - 1;
    overlayPaints.paints = 0;
    app.paints = 0;
    app.longestEventMs = app.longestPaintMs = 0;
    app.measuring = true;
    QObject watching;
    const Received run = receive(
        backend, std::string("poll:") + seed::freeRoom, firstVote, frames,
        [&] { return heldVotes(stack) == lastVote; },
        [&](const std::function<void()> &heard) {
            stack.holder().watch(&watching,
                                 [heard](const kelvara::models::PollState &) { heard(); });
        });
    app.measuring = false;
    if (!run.all) {
        std::fprintf(stderr, "ours held %d votes of %d\n", heldVotes(stack), lastVote);
        return std::nullopt;
    }
    return OurRun{run.cpuMs, overlayPaints.paints / run.windowS, app.paints / run.windowS,
                  app.longestEventMs, app.longestPaintMs};
}

// The baseline's channel: as long a name as the poll's, so that its frames are as long too.
std::string bareChannel()
{
    return std::string("bare:") + seed::freeRoom;
}

std::optional<double> baseline(kelvara::bench::BackendThread &backend,
                               kelvara::bench::BareChannelReader &reader, int firstVote, int frames)
{
    const long long until = reader.publications() + frames;
    const Received run = receive(
        backend, bareChannel(), firstVote, frames, [&] { return reader.publications() >= until; },
        [&](const std::function<void()> &heard) { reader.onPublication = heard; });
    reader.onPublication = {};
    if (!run.all) {
        std::fprintf(stderr, "the baseline received %lld frames of %d\n",
                     reader.publications() - (until - frames), frames);
        return std::nullopt;
    }
    return run.cpuMs;
}

double parsedFromMemory(const std::vector<std::string> &texts)
{
    const double start = threadCpuMs();
    std::size_t keys = 0;
    for (const std::string &text : texts)
        keys += kelvara::Json::parse(text).size();
    const double cpuMs = threadCpuMs() - start;
    if (keys != 2 * texts.size())
        std::fprintf(stderr, "the parse from memory read %zu keys\n", keys);
    return cpuMs;
}

} // namespace

int main(int argc, char *argv[])
{
    kelvara::bench::useOffscreenUnlessTold();
    TimedApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10;
    const int frames = argc > 2 ? std::max(1000, std::atoi(argv[2])) : 10'000;
    kelvara::bench::BackendThread backend;
    const auto made = kelvara::bench::PollStack::followingAPollOver(backend);
    if (!made)
        return 1;
    kelvara::bench::PollStack &stack = *made;
    app.window = &stack.window();
    PaintCounter overlayPaints;
    stack.overlay().installEventFilter(&overlayPaints);

    kelvara::bench::BareChannelReader reader(backend.addresses().realtimeUrl(),
                                             backend.connectionToken(seed::bobId), bareChannel(),
                                             backend.subscriptionToken(seed::bobId, bareChannel()));
    if (!reader.open()) {
        std::fprintf(stderr, "the baseline's socket was not subscribed\n");
        return 1;
    }

    std::vector<double> oursCpu, baseCpu, memoryCpu, repaints, painted, longestEvent, longestPaint;
    for (int run = 0; run < runs; ++run) {
        const int firstVote = run * frames + 1;
        std::vector<std::string> texts;
        texts.reserve(std::size_t(frames));
        for (int i = 0; i < frames; ++i)
            texts.push_back(voteUpdated(firstVote + i).dump());
        const auto runOurs = [&] {
            const auto run = ours(app, backend, stack, overlayPaints, firstVote, frames);
            if (!run)
                return false;
            oursCpu.push_back(run->cpuMs);
            repaints.push_back(run->repaintsPerSecond);
            painted.push_back(run->framesPerSecond);
            longestEvent.push_back(run->longestEventMs);
            longestPaint.push_back(run->longestPaintMs);
            return true;
        };
        const auto runBaseline = [&] {
            const auto cpuMs = baseline(backend, reader, firstVote, frames);
            if (!cpuMs)
                return false;
            baseCpu.push_back(*cpuMs);
            memoryCpu.push_back(parsedFromMemory(texts));
            return true;
        };
        const bool ran = run % 2 == 0 ? runOurs() && runBaseline() : runBaseline() && runOurs();
        if (!ran)
            return 1;
    }

    const double ourMs = median(oursCpu);
    const double baseMs = median(baseCpu);
    const double memoryMs = median(memoryCpu);
    const double ratio = ourMs / baseMs;
    const double repaintRate = median(repaints);
    const double worstEvent = *std::ranges::max_element(longestEvent);
    std::printf("poll votes: %d voteUpdated frames at %d a second, %d runs each, interleaved\n",
                frames, kPerSecond, runs);
    std::printf("  CPU for the frames: ours (socket, service, holder, overlay) %.1f ms, "
                "a bare socket parsing them with nlohmann-json %.1f ms, ratio %.2f (bound 3)\n",
                ourMs, baseMs, ratio);
    std::printf("  for comparison, nlohmann-json parsing their texts from memory %.1f ms, "
                "ratio %.2f\n",
                memoryMs, ourMs / memoryMs);
    std::printf("  overlay repaints %.1f a second, window frames painted %.1f a second (median; "
                "bound 60)\n",
                repaintRate, median(painted));
    std::printf("  longest GUI-thread event: median %.2f ms, worst %.2f ms; longest paint: median "
                "%.2f ms (bound 16.7 ms)\n",
                median(longestEvent), worstEvent, median(longestPaint));
    const bool within = ratio <= 3.0 && repaintRate <= 60.0 && worstEvent <= 16.7;
    std::printf("  %s\n", within ? "within bounds" : "OUT OF BOUNDS");
    return 0;
}
