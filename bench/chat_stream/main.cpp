// kelvara_bench_chat_stream [RUNS] [SECONDS]
// Publishes 2,000 chat messages a second on the free room's channel "chat:<id>" of the local
// backend (started here on 127.0.0.1, its real-time server on a thread of its own) for SECONDS
// (default 3) a run, received at once by (a) the meeting chat as the program builds it: the
// real-time client and service, the holder (ChatBlocNew) and the panel (MeetingChatPanel, shown
// offscreen), signed in as Alice, and (b) the public `centrifuge` client for Node
// (tests/realtime-peer) subscribed to the same channel as Bob, counting publications in its own
// process. Each side's sustained rate is the messages it received over the time from its first
// to its last arrival; ours counts a message once the holder's state holds it. The panel's
// repaints per second are the paints of the message list's viewport while the run lasts. RUNS
// runs (default 10, at least 10); medians of both rates, their ratio and the repaint rate are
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

    // Our arrivals: the holder's state holding one more message of the run.
    qsizetype held = 0;
    int oursCount = 0;
    Clock::time_point oursFirst, oursLast;
    QObject watching;
    stack.holder().watch(&watching, [&](const kelvara::models::RoomChatState &state) {
        if (state.messages.size() <= held) {
            held = state.messages.size();
            return;
        }
        const auto now = Clock::now();
        if (oursCount == 0)
            oursFirst = now;
        oursLast = now;
        oursCount += int(state.messages.size() - held);
        held = state.messages.size();
    });
    PaintCounter paints;
    stack.panel().list()->viewport()->installEventFilter(&paints);

    std::vector<double> oursRate, peerRate, repaintRate;
    for (int run = 0; run < runs; ++run) {
        stack.emptyList();
        oursCount = 0;
        held = stack.holder().state().messages.size();
        const auto published = std::make_shared<std::atomic<bool>>(false);
        const int firstId = run * perRun + 1;
        // Paced by the clock on the backend's thread: as many as are due every 5 ms.
        backend.onServerThread([&](kelvara::backend::RealtimeServer &server) {
            auto *timer = new QTimer;
            auto *clock = new QElapsedTimer;
            clock->start();
            auto sent = std::make_shared<int>(0);
            QObject::connect(timer, &QTimer::timeout, timer,
                             [timer, clock, sent, &server, channel, perRun, firstId, published] {
                                 const int due =
                                     std::min(perRun, int(clock->elapsed() * kPerSecond / 1000));
                                 for (; *sent < due; ++*sent)
                                     server.broadcast(channel, messageCreated(firstId + *sent));
                                 if (*sent == perRun) {
                                     delete clock;
                                     timer->deleteLater();
                                     *published = true;
                                 }
                             });
            timer->start(5);
        });
        paints.paints = 0;
        const auto start = Clock::now();
        const bool done = QTest::qWaitFor([&] { return published->load() && oursCount >= perRun; },
                                          (seconds + 20) * 1000);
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
        if (!done || oursCount < perRun) {
            std::fprintf(stderr, "run %d: ours received %d of %d\n", run, oursCount, perRun);
            return 1;
        }
        const double peerSpanMs =
            tally->value(u"lastMs"_s).toDouble() - tally->value(u"firstMs"_s).toDouble();
        const double oursSpanMs =
            std::chrono::duration<double, std::milli>(oursLast - oursFirst).count();
        peerRate.push_back((perRun - 1) * 1000.0 / peerSpanMs);
        oursRate.push_back((oursCount - 1) * 1000.0 / oursSpanMs);
    }

    const double ours = median(oursRate);
    const double theirs = median(peerRate);
    std::printf("chat stream: %d messages a second for %d s a run, %d runs, received at once\n",
                kPerSecond, seconds, runs);
    std::printf("  sustained rate: ours %.0f messages/s, Node centrifuge peer %.0f messages/s, "
                "ratio %.4f (bound >= 1)\n",
                ours, theirs, ours / theirs);
    std::printf("  our panel's repaints: %.1f a second (median; bound 60)\n", median(repaintRate));
    return 0;
}
