// kelvara_bench_chat_stream [RUNS] [SECONDS]
// Publishes 2,000 chat messages a second on the free room's channel "chat:<id>" of the local
// backend (started here on 127.0.0.1, its real-time server on a thread of its own) for SECONDS
// (default 3) a run, received at once by (a) the meeting chat as the program builds it: the
// real-time client and service, the holder (ChatBlocNew) and the panel (MeetingChatPanel, shown
// offscreen), signed in as Alice, and (b) the public `centrifuge` client for Node
// (tests/realtime-peer) subscribed to the same channel as Bob, counting publications in its own
// process. Both sides are timed on the machine's monotonic clock against the server's stamps:
// a side's rate is the run's messages over the time from the send of the first to its own
// receipt of the last; its lag is how long after its send a message arrived, on average and for
// the last one. Ours counts a message once the holder's state holds it. The panel's repaints per
// second are the paints of the message list's viewport while the run lasts. RUNS runs (default
// 10, at least 10); medians of both rates, their ratio, the lags and the repaint rate are
// printed. The holder's list is emptied between runs by a history reply with no messages.
#include "chat_bench_stack.h"
#include "support/bench_timing.h"
#include "support/paint_counter.h"
#include "support/realtime_node_peer.h"

#include "features/chat/ui/chat_message_list.h"
#include "grpc/backend_state.h"
#include "realtime/realtime_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonObject>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using kelvara::bench::median;
using kelvara::bench::PaintCounter;
using namespace Qt::StringLiterals;
namespace seed = kelvara::backend::seed;
using Json = nlohmann::ordered_json;

constexpr int kPerSecond = 2000;

// Milliseconds on the monotonic clock, as the Node peer stamps its arrivals.
double monotonicMs(Clock::time_point at)
{
    return std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
}

// What the server's thread stamps while it sends a run; read once `done` is set.
struct Sends {
    double firstMs = 0;
    double lastMs = 0;
    double sumMs = 0;
    std::atomic<bool> done = false;
};

// One side's figures for one run.
struct Receipt {
    double rate = 0;
    double meanLagMs = 0;
    double lastLagMs = 0;
};

Receipt receiptOf(const Sends &sends, int count, double lastMs, double sumMs)
{
    return {.rate = count * 1000.0 / (lastMs - sends.firstMs),
            .meanLagMs = (sumMs - sends.sumMs) / count,
            .lastLagMs = lastMs - sends.lastMs};
}

Json messageCreated(int id)
{
    return {{"type", "messageCreated"},
            {"payload",
             {{"text", "Message number " + std::to_string(id) + " of the stream"},
              {"id", id},
              {"author",
               {{"id", id % 2 == 0 ? "user-bob" : "user-carol"},
                {"displayName", id % 2 == 0 ? "Bob B" : "Carol C"},
                {"avatarUrl", nullptr},
                {"isViewer", false}}},
              {"createdAt", "2026-12-31T09:00:00Z"},
              {"updatedAt", nullptr},
              {"repliedMessage", nullptr},
              {"attachments", nullptr},
              {"isSystemMessage", false},
              {"systemMessagePayload", nullptr}}}};
}

} // namespace

int main(int argc, char *argv[])
{
    kelvara::bench::useOffscreenUnlessTold();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    const int perRun = kPerSecond * seconds;
    kelvara::bench::BackendThread backend;
    const auto made = kelvara::bench::ChatStack::connectedOver(backend);
    if (!made)
        return 1;
    kelvara::bench::ChatStack &stack = *made;
    const std::string channel = "chat:" + std::to_string(backend.chatOfRoom(seed::freeRoom));
    kelvara::testing::RealtimeNodePeer peer;
    if (!peer.isReady()) {
        std::fprintf(stderr, "%s\n", qPrintable(peer.whyNotReady()));
        return 1;
    }
    const QString qChannel = QString::fromStdString(channel);
    if (!peer.call(u"connect"_s,
                   {{u"url"_s, backend.addresses().realtimeUrl().toString()},
                    {u"token"_s, QString::fromStdString(backend.connectionToken(seed::bobId))}}) ||
        !peer.call(
            u"subscribe"_s,
            {{u"channel"_s, qChannel},
             {u"token"_s, QString::fromStdString(backend.subscriptionToken(seed::bobId, channel))},
             {u"count"_s, true}})) {
        std::fprintf(stderr, "the Node peer: %s\n", qPrintable(peer.lastError()));
        return 1;
    }

    // Our arrivals: the holder's state holding more messages of the run.
    qsizetype held = 0;
    int oursCount = 0;
    double oursLastMs = 0;
    double oursSumMs = 0;
    QObject watching;
    stack.holder().watch(&watching, [&](const kelvara::models::RoomChatState &state) {
        if (state.messages.size() <= held) {
            held = state.messages.size();
            return;
        }
        const double now = monotonicMs(Clock::now());
        const int arrived = int(state.messages.size() - held);
        oursLastMs = now;
        oursSumMs += arrived * now;
        oursCount += arrived;
        held = state.messages.size();
    });
    PaintCounter paints;
    stack.panel().list()->viewport()->installEventFilter(&paints);

    std::vector<double> oursRate, peerRate, ratio, oursMeanLag, peerMeanLag, oursLastLag,
        peerLastLag, repaintRate;
    for (int run = 0; run < runs; ++run) {
        stack.emptyList();
        oursCount = 0;
        oursSumMs = 0;
        held = stack.holder().state().messages.size();
        const auto sends = std::make_shared<Sends>();
        const int firstId = run * perRun + 1;
        // Paced by the clock on the backend's thread: as many as are due every 5 ms.
        backend.onServerThread([&](kelvara::backend::RealtimeServer &server) {
            auto *timer = new QTimer;
            auto *clock = new QElapsedTimer;
            clock->start();
            auto sent = std::make_shared<int>(0);
            QObject::connect(timer, &QTimer::timeout, timer,
                             [timer, clock, sent, &server, channel, perRun, firstId, sends] {
                                 const int due =
                                     std::min(perRun, int(clock->elapsed() * kPerSecond / 1000));
                                 for (; *sent < due; ++*sent) {
                                     const double at = monotonicMs(Clock::now());
                                     if (*sent == 0)
                                         sends->firstMs = at;
                                     sends->lastMs = at;
                                     sends->sumMs += at;
                                     server.broadcast(channel, messageCreated(firstId + *sent));
                                 }
                                 if (*sent == perRun) {
                                     delete clock;
                                     timer->deleteLater();
                                     sends->done = true;
                                 }
                             });
            timer->start(5);
        });
        paints.paints = 0;
        const auto start = Clock::now();
        const auto done = [&] { return sends->done && oursCount >= perRun; };
        // The loop runs on its own, as the program's does: a wait that naps between its turns
        // would hold every message back by the nap.
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        check.start(10);
        QTimer::singleShot(std::chrono::seconds(seconds + 20), &loop, &QEventLoop::quit);
        loop.exec();
        const double windowS = std::chrono::duration<double>(Clock::now() - start).count();
        repaintRate.push_back(paints.paints / windowS);
        std::optional<QJsonObject> tally;
        const bool tallied = QTest::qWaitFor(
            [&] {
                tally = peer.call(u"tally"_s, {{u"channel"_s, qChannel}});
                return !tally || tally->value(u"count"_s).toInt() >= perRun;
            },
            10'000);
        if (tallied)
            tally = peer.call(u"tally"_s, {{u"channel"_s, qChannel}, {u"reset"_s, true}});
        if (!tallied || !tally || tally->value(u"count"_s).toInt() < perRun) {
            std::fprintf(stderr, "run %d: the peer received %d of %d\n", run,
                         tally ? tally->value(u"count"_s).toInt() : -1, perRun);
            return 1;
        }
        if (!done()) {
            std::fprintf(stderr, "run %d: ours received %d of %d\n", run, oursCount, perRun);
            return 1;
        }
        const Receipt ourRun = receiptOf(*sends, perRun, oursLastMs, oursSumMs);
        const Receipt peerRun = receiptOf(*sends, perRun, tally->value(u"lastMs"_s).toDouble(),
                                          tally->value(u"sumMs"_s).toDouble());
        oursRate.push_back(ourRun.rate);
        peerRate.push_back(peerRun.rate);
        ratio.push_back(ourRun.rate / peerRun.rate);
        oursMeanLag.push_back(ourRun.meanLagMs);
        peerMeanLag.push_back(peerRun.meanLagMs);
        oursLastLag.push_back(ourRun.lastLagMs);
        peerLastLag.push_back(peerRun.lastLagMs);
    }

    std::printf("chat stream: %d messages a second for %d s a run, %d runs, received at once\n",
                kPerSecond, seconds, runs);
    std::printf("  rate from the first send to the last receipt: ours %.1f messages/s, Node "
                "centrifuge peer %.1f messages/s, ratio %.4f (bound >= 1)\n",
                median(oursRate), median(peerRate), median(ratio));
    std::printf("  lag after the send: ours %.2f ms on average, %.2f ms for the last; the peer "
                "%.2f ms, %.2f ms\n",
                median(oursMeanLag), median(oursLastLag), median(peerMeanLag), median(peerLastLag));
    std::printf("  our panel's repaints: %.1f a second (median; bound 60)\n", median(repaintRate));
    return 0;
}
