// The UI thread under a stream of 200 peer reactions a second: its CPU and the p99 time from a
// payload's arrival to the next painted frame, with the reactions rain on against the rain off
// (the reactions read and dropped). The two take turns run by run, ROUNDS (default 10, at least
// 10) runs of SECONDS (default 10) each; medians of each side and their ratio are printed, with
// the event loop's p99 lag and the most reactions shown at once.
#include "base/state/state_holder.h"
#include "core/settings/app_config_state.h"
#include "features/meeting_screen/ui/reactions/reactions_overlay.h"
#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "models/records/uuid.h"
#include "support/bench_timing.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;

namespace {

constexpr int kPerSecond = 200;
constexpr int kLagProbeMs = 10;

using kelvara::bench::threadCpuMs;

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * fraction))];
}

double median(const std::vector<double> &values)
{
    return percentile(values, 0.5);
}

class Settings final : public StateHolder<core::AppConfigState, NoEvent> {
public:
    Settings()
        : StateHolder(core::AppConfigState{})
    {
    }
    void setRain(bool on)
    {
        auto next = state();
        next.isReactionsRainVisible = on;
        publish(next);
    }
};

class Meeting final : public room::MeetingRoomHolder {
public:
    Meeting()
        : StateHolder(models::RoomNewState{})
    {
    }
};

// A one-pixel widget asked to repaint at each arrival: its paints are the frames that follow.
class FrameProbe final : public QWidget {
public:
    FrameProbe() { clock.start(); }
    QElapsedTimer clock;
    std::vector<qint64> waiting; // arrival times on `clock`, ns
    std::vector<double> latenciesMs;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qint64 now = clock.nsecsElapsed();
        for (const qint64 at : waiting)
            latenciesMs.push_back(double(now - at) / 1e6);
        waiting.clear();
        QPainter(this).fillRect(rect(), Qt::black);
    }
};

struct Run {
    double cpuMs;
    double p99PaintMs;
    double p99LagMs;
    qsizetype mostShown;
};

Run runOnce(bool rain, int seconds, QWidget &window, room::ReactionsOverlay &overlay,
            Settings &settings, FrameProbe &probe)
{
    settings.setRain(rain);
    QElapsedTimer clock;
    clock.start();
    probe.waiting.clear();
    probe.latenciesMs.clear();
    std::vector<double> lags;
    qsizetype mostShown = 0;
    int sent = 0;
    const int total = kPerSecond * seconds;

    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    feed.setInterval(1);
    QObject::connect(&feed, &QTimer::timeout, [&] {
        // Catch up with the schedule: 200 a second whatever the timer's grain.
        const int due = std::min(total, int(clock.elapsed() * kPerSecond / 1000));
        for (; sent < due; ++sent) {
            const QByteArray payload =
                u"{\"displayName\":\"Peer %1\",\"reactionType\":\"REACTION_TYPE_HEART\","
                "\"xPos\":%2}"_s.arg(sent % 50)
                    .arg(QRandomGenerator::global()->generateDouble())
                    .toUtf8();
            probe.waiting.push_back(probe.clock.nsecsElapsed());
            probe.update();
            if (const auto read = room::readReactionPayload(payload))
                overlay.showReceived(models::newRoomReactionEntity(*read));
            mostShown = std::max(mostShown, overlay.shown().size());
        }
    });
    QTimer lag;
    lag.setTimerType(Qt::PreciseTimer);
    lag.setInterval(kLagProbeMs);
    qint64 lastTick = 0;
    QObject::connect(&lag, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick > 0)
            lags.push_back(std::max(0.0, double(now - lastTick) / 1e6 - kLagProbeMs));
        lastTick = now;
    });

    const double cpuAtStart = threadCpuMs();
    feed.start();
    lag.start();
    QEventLoop running;
    QTimer::singleShot(std::chrono::seconds(seconds), &running, &QEventLoop::quit);
    running.exec();
    feed.stop();
    lag.stop();
    const double cpu = threadCpuMs() - cpuAtStart;
    // Let what is shown go before the next run.
    QEventLoop draining;
    QTimer::singleShot(room::ReactionsOverlay::kShownFor + std::chrono::milliseconds(500),
                       &draining, &QEventLoop::quit);
    draining.exec();
    window.update();
    return {cpu, percentile(probe.latenciesMs, 0.99), percentile(lags, 0.99), mostShown};
}

int run(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int rounds = argc > 2 ? std::max(10, std::atoi(argv[2])) : 10;

    Settings settings;
    Meeting meeting;
    QWidget window;
    window.resize(1280, 720);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    auto *overlay = new room::ReactionsOverlay(meeting, settings);
    column->addWidget(overlay, 1);
    auto *probe = new FrameProbe;
    probe->setFixedSize(1, 1);
    column->addWidget(probe);
    window.show();
    QApplication::processEvents();

    std::vector<double> cpuOn, cpuOff, paintOn, paintOff, lagOn, lagOff;
    qsizetype mostShown = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const bool rain : {round % 2 == 0, round % 2 != 0}) {
            const Run run = runOnce(rain, seconds, window, *overlay, settings, *probe);
            (rain ? cpuOn : cpuOff).push_back(run.cpuMs);
            (rain ? paintOn : paintOff).push_back(run.p99PaintMs);
            (rain ? lagOn : lagOff).push_back(run.p99LagMs);
            mostShown = std::max(mostShown, run.mostShown);
            std::printf("round %d rain %-3s cpu %8.1f ms  p99 data-to-paint %6.2f ms  p99 lag "
                        "%6.2f ms  shown at most %lld\n",
                        round, rain ? "on" : "off", run.cpuMs, run.p99PaintMs, run.p99LagMs,
                        static_cast<long long>(run.mostShown));
            std::fflush(stdout);
        }
    }
    std::printf("UI-thread CPU over %d s: rain on %.1f ms, rain off %.1f ms, ratio %.2f\n", seconds,
                median(cpuOn), median(cpuOff), median(cpuOn) / median(cpuOff));
    std::printf("p99 data-to-paint: rain on %.2f ms, rain off %.2f ms, ratio %.2f\n",
                median(paintOn), median(paintOff), median(paintOn) / median(paintOff));
    std::printf("p99 event-loop lag: rain on %.2f ms, rain off %.2f ms; shown at most %lld (cap "
                "%lld)\n",
                median(lagOn), median(lagOff), static_cast<long long>(mostShown),
                static_cast<long long>(room::ReactionsOverlay::kMaxShown));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
