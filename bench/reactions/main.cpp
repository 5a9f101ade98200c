// The UI thread under a stream of 200 peer reactions a second: its CPU and the p99 time from a
// payload's arrival to the next painted frame, with the reactions rain on against a plain widget
// that draws the same rain (the rain off, each reaction read and handed to it). The two take turns
// run by run, ROUNDS (default 10, at least 10) runs of SECONDS (default 10) each; medians of each
// side, their min and max and the ratios are printed, with the event loop's p99 lag and the most
// reactions shown at once.
#include "base/state/state_holder.h"
#include "core/settings/app_config_state.h"
#include "features/meeting_screen/ui/reactions/floating_reaction.h"
#include "features/meeting_screen/ui/reactions/reactions_overlay.h"
#include "features/meeting_session/domain/reaction_assets.h"
#include "features/meeting_session/domain/wire/room_codec.h"
#include "features/meeting_session/state/meeting_room_holder.h"
#include "models/records/uuid.h"
#include "support/bench_timing.h"
#include "ui_kit/controls/animation/lottie_frames.h"
#include "ui_kit/theme/motion_curves.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace kelvara;

namespace {

// Feeds generated heart payloads from a timer through readReactionPayload into either
// ReactionsOverlay or PlainRain, which lie over each other on one stage. run() builds the window
// once and reuses it for both sides; runOnce() sets the rain flag, runs a timed event loop, then
// an untimed one in which the screen empties. FrameProbe sits in the same window, so its paint
// marks the frame that follows an arrival. The feed, the paints and the lag timer share the UI
// thread, so a slow callback delays the others, and the lag figure shows it.
constexpr int kPerSecond = 200;
constexpr int kLagProbeMs = 10;

using kelvara::bench::threadCpuMs;

// Takes the values by copy, so sorting leaves the caller's list in its own order. The index is
// size times fraction, rounded down and capped at the last element: 2000 values at 0.99 give index
// 1980, 100 values give index 99, the largest. An empty list gives 0, so a run without samples
// still prints.
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * fraction))];
}

// With an even count this is the upper of the two middle values, not their mean: 10 runs give
// index 5, the sixth smallest.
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
    // Changes one flag on a copy of the current state, so the other settings keep their values
    // when the copy is published.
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
    // Filled by the feed in runOnce() and emptied by the next paint, both on the UI thread.
    std::vector<qint64> waiting; // arrival times on `clock`, ns
    std::vector<double> latenciesMs;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // One paint answers for every arrival since the last one. The time is read once, so
        // arrivals 12 ms and 2 ms old yield two samples, 12 and 2, from the same frame.
        const qint64 now = clock.nsecsElapsed();
        for (const qint64 at : waiting)
            latenciesMs.push_back(double(now - at) / 1e6);
        // Without this the same arrivals would be counted again, with longer times, at each later
        // paint.
        waiting.clear();
        QPainter(this).fillRect(rect(), Qt::black);
    }
};

// The baseline: the rain drawn plainly by one widget. The newest reaction takes the oldest of 30
// places and rises from the bottom as the overlay's do: the same picture frames, growth, fade,
// name chips and path, each moved on every tick of a 16 ms timer (the animation timer's rate),
// repainting where it was and is.
class PlainRain final : public QWidget {
public:
    // The widget only prepares its timer here; add() starts it, and tick() stops it again once
    // nothing flies.
    PlainRain()
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_clock.start();
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(16);
        QObject::connect(&m_tick, &QTimer::timeout, this, [this] { tick(); });
        m_curve = ui::cubicCurve({0.25, 0.1}, {0.25, 1.0});
    }

    void add(const models::RoomReactionEntity &reaction)
    {
        Flying &place = m_places[m_next];
        m_next = (m_next + 1) % m_places.size();
        // The place may still hold a reaction in flight. Its old rectangle is marked for repaint
        // before it is overwritten, since move() will know only the new one.
        update(place.at);
        place.frames = ui::LottieFrames::of(room::reactionAnimationAsset(reaction.reactionType),
                                            room::FloatingReaction::kLargeBox);
        place.chip = chipOf(reaction.displayName);
        // A reaction without a position gets 0.5, which move() turns into a quarter of the width:
        // 320 on a stage 1280 wide.
        place.x = reaction.xPos.value_or(0.5);
        place.startedMs = m_clock.elapsed();
        place.flying = true;
        place.at = QRect();
        // The rectangle is fixed for the whole flight at the largest picture size plus a 4 pixel
        // gap and the chip, so the growing picture stays inside the area that gets repainted.
        place.at.setSize({std::max(room::FloatingReaction::kLargeBox, place.chip.width()),
                          room::FloatingReaction::kLargeBox + 4 + place.chip.height()});
        // Sets opacity, size, frame and position at once; otherwise a paint before the next tick
        // would use what the place's previous reaction left behind.
        move(place);
        // Starting a running QTimer begins its interval anew. With arrivals about 5 ms apart, an
        // unconditional start would keep pushing the 16 ms tick back and the rain would stand
        // still.
        if (!m_tick.isActive())
            m_tick.start();
    }

    [[nodiscard]] qsizetype flying() const
    {
        return std::ranges::count_if(m_places, [](const Flying &place) { return place.flying; });
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const Flying &place : m_places) {
            // Places outside the bounds of the area being repainted are skipped, as are fully
            // transparent ones, such as a reaction at the very start of its flight.
            if (!place.flying || place.opacity <= 0 || !event->rect().intersects(place.at))
                continue;
            painter.setOpacity(place.opacity);
            const qreal centre = place.at.x() + place.at.width() / 2.0;
            const qreal large = room::FloatingReaction::kLargeBox;
            // The picture grows upwards from a fixed bottom edge, centred in the rectangle, so the
            // chip 4 pixels below keeps its distance at every size.
            if (place.frames)
                painter.drawImage(QRectF(centre - place.box / 2, place.at.y() + large - place.box,
                                         place.box, place.box),
                                  place.frames->frame(place.frame));
            if (!place.chip.isNull())
                painter.drawPixmap(
                    QPointF(centre - place.chip.width() / 2.0, place.at.y() + large + 4),
                    place.chip);
        }
    }

private:
    struct Flying {
        std::shared_ptr<ui::LottieFrames> frames;
        QPixmap chip;
        double x = 0;
        qint64 startedMs = 0;
        bool flying = false;
        QRect at;
        qreal opacity = 0;
        qreal box = 0;
        int frame = 0;
    };

    // Fades in over the first 2/9 of the eased progress and out over the last 2/9. For example
    // 0.111 gives about 0.5, 0.5 gives 1 and 0.9 gives 0.45. The max keeps the result from going
    // below zero past the end.
    static qreal opacityAt(qreal t)
    {
        constexpr qreal kIn = 0.4 / 1.8;
        return t < kIn ? t / kIn : t <= 1 - kIn ? 1 : std::max(0.0, (1 - t) / kIn);
    }

    void tick()
    {
        for (Flying &place : m_places)
            if (place.flying)
                move(place);
        // Counted after the moves, since move() is what ends a flight; the tick on which the last
        // one lands also stops the timer.
        if (flying() == 0)
            m_tick.stop();
    }

    void move(Flying &place)
    {
        const qint64 elapsed = m_clock.elapsed() - place.startedMs;
        const int flight = room::FloatingReaction::kFlightMs;
        // A finished flight still needs its last rectangle repainted, or the picture would stay on
        // screen.
        if (elapsed >= flight) {
            place.flying = false;
            update(place.at);
            return;
        }
        // The curve shapes the rise and the fade, while the picture's size and its animation frame
        // follow plain elapsed time.
        const qreal progress = m_curve.valueForProgress(qreal(elapsed) / flight);
        place.opacity = opacityAt(progress);
        place.box = room::FloatingReaction::kSmallBox +
                    qreal(room::FloatingReaction::kLargeBox - room::FloatingReaction::kSmallBox) *
                        qreal(elapsed) / flight;
        place.frame = place.frames ? place.frames->frameAt(elapsed) : 0;
        const QRect was = place.at;
        // At progress 0 the rectangle rests on the bottom edge, and at 1 it has climbed half the
        // height. On a stage 700 high, progress 0.5 lifts it by 175.
        place.at.moveTopLeft({int(place.x * width() / 2),
                              height() - int(progress * height() / 2) - place.at.height()});
        update(was.united(place.at));
    }

    // Draws a name's chip once and keeps it for the widget's life. The feed repeats 50 names, so
    // later reactions cost a lookup. The key is the name alone: a later font change would not
    // redraw a chip.
    QPixmap chipOf(const QString &name)
    {
        if (const auto found = m_chips.constFind(name); found != m_chips.cend())
            return *found;
        QFont small = font();
        small.setPixelSize(12);
        const QFontMetrics metrics(small);
        QPixmap chip(metrics.horizontalAdvance(name) + 8, metrics.height() + 4);
        chip.fill(Qt::transparent);
        QPainter painter(&chip);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 153));
        painter.drawRoundedRect(QRectF(chip.rect()), 8, 8);
        painter.setFont(small);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(chip.rect()), Qt::AlignCenter, name);
        // Closed before the chip is stored, because Qt makes a full copy of a pixmap that still
        // has a painter open on it.
        painter.end();
        return m_chips[name] = chip;
    }

    // Used as a ring through m_next. Its size is the overlay's own cap, so both sides hold the
    // same number of reactions at most.
    std::array<Flying, room::ReactionsOverlay::kMaxShown> m_places;
    size_t m_next = 0;
    QHash<QString, QPixmap> m_chips;
    QElapsedTimer m_clock;
    QTimer m_tick;
    QEasingCurve m_curve;
};

struct Run {
    double cpuMs;
    double p99PaintMs;
    double p99LagMs;
    qsizetype mostShown;
};

// `rain`: ours, the overlay with the rain on; otherwise the rain off and the plain widget.
Run runOnce(bool rain, int seconds, QWidget &window, room::ReactionsOverlay &overlay,
            PlainRain &plain, Settings &settings, FrameProbe &probe)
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
        // At 250 ms 50 are due, so if 47 were sent, three go out back to back. The cap at total
        // stops a late tick from sending more than the run's share.
        for (; sent < due; ++sent) {
            const QByteArray payload =
                u"{\"displayName\":\"Peer %1\",\"reactionType\":\"REACTION_TYPE_HEART\","
                "\"xPos\":%2}"_s.arg(sent % 50)
                    .arg(QRandomGenerator::global()->generateDouble())
                    .toUtf8();
            // Stamped after the payload is built but before it is read, so decoding and handing
            // over count towards the latency. Building it counts only towards CPU, equally for
            // both sides.
            probe.waiting.push_back(probe.clock.nsecsElapsed());
            // Qt merges repeated update() calls into one paint, so a burst of arrivals does not
            // force a frame for each.
            probe.update();
            if (const auto read = room::readReactionPayload(payload)) {
                const auto reaction = models::newRoomReactionEntity(*read);
                if (rain)
                    overlay.showReceived(reaction);
                else
                    plain.add(reaction);
            }
            mostShown = std::max(mostShown, rain ? overlay.shown().size() : plain.flying());
        }
    });
    QTimer lag;
    lag.setTimerType(Qt::PreciseTimer);
    lag.setInterval(kLagProbeMs);
    qint64 lastTick = 0;
    QObject::connect(&lag, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        // The first tick has no earlier one to compare with. After that a gap of 13.5 ms counts as
        // 3.5 ms of lag, and an early tick counts as 0.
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
    // Both timers stop before the draining loop, so it adds neither reactions nor lag samples.
    feed.stop();
    lag.stop();
    const double cpu = threadCpuMs() - cpuAtStart;
    // Let what is shown go before the next run.
    QEventLoop draining;
    QTimer::singleShot(room::ReactionsOverlay::kShownFor + std::chrono::milliseconds(500),
                       &draining, &QEventLoop::quit);
    draining.exec();
    window.update();
    // The latencies are read after the drain, so arrivals still waiting when the timed loop ended
    // are included once painted; the CPU figure was fixed before it.
    return {cpu, percentile(probe.latenciesMs, 0.99), percentile(lags, 0.99), mostShown};
}

int run(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Text that is not a number reads as 0 and so becomes 1 second; likewise fewer than 10 rounds
    // become 10.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const int rounds = argc > 2 ? std::max(10, std::atoi(argv[2])) : 10;

    // Declared before the window, so they outlive the overlay, which holds on to them and is
    // deleted with the window.
    Settings settings;
    Meeting meeting;
    QWidget window;
    window.resize(1280, 720);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    // Both fill the stage, one over the other; the side not measured has nothing to draw.
    auto *stage = new QWidget;
    auto *overlay = new room::ReactionsOverlay(meeting, settings, stage);
    auto *plain = new PlainRain;
    plain->setParent(stage);
    column->addWidget(stage, 1);
    auto *probe = new FrameProbe;
    probe->setFixedSize(1, 1);
    column->addWidget(probe);
    window.show();
    QApplication::processEvents();
    // Neither widget is in a layout, so their sizes are set by hand once the stage has its own.
    // They would not follow a later resize.
    overlay->setGeometry(stage->rect());
    plain->setGeometry(stage->rect());

    std::vector<double> cpuOn, cpuOff, paintOn, paintOff, lagOn, lagOff;
    qsizetype mostShown = 0;
    for (int round = 0; round < rounds; ++round) {
        // Even rounds run ours first and odd rounds the plain side, so neither always gains or
        // loses by its turn.
        for (const bool rain : {round % 2 == 0, round % 2 != 0}) {
            const Run run = runOnce(rain, seconds, window, *overlay, *plain, settings, *probe);
            (rain ? cpuOn : cpuOff).push_back(run.cpuMs);
            (rain ? paintOn : paintOff).push_back(run.p99PaintMs);
            (rain ? lagOn : lagOff).push_back(run.p99LagMs);
            mostShown = std::max(mostShown, run.mostShown);
            std::printf("round %d %-5s cpu %8.1f ms  p99 data-to-paint %6.2f ms  p99 lag "
                        "%6.2f ms  shown at most %lld\n",
                        round, rain ? "ours" : "plain", run.cpuMs, run.p99PaintMs, run.p99LagMs,
                        static_cast<long long>(run.mostShown));
            // Shows each round as it ends even when the output goes to a file or pipe.
            std::fflush(stdout);
        }
    }
    // Needs at least one value for the minimum and maximum, which the floor of 10 rounds provides.
    const auto spread = [](const std::vector<double> &values) {
        const auto [low, high] = std::ranges::minmax(values);
        return u"%1 ms (min %2, max %3)"_s.arg(median(values), 0, 'f', 1)
            .arg(low, 0, 'f', 1)
            .arg(high, 0, 'f', 1)
            .toStdString();
    };
    std::printf("UI-thread CPU over %d s: ours %s, plain %s, ratio %.2f\n", seconds,
                spread(cpuOn).c_str(), spread(cpuOff).c_str(), median(cpuOn) / median(cpuOff));
    // Each figure is the median of the runs' own p99 values, not a p99 over all samples together.
    std::printf("p99 data-to-paint: ours %.2f ms, plain %.2f ms, ratio %.2f\n", median(paintOn),
                median(paintOff), median(paintOn) / median(paintOff));
    std::printf("p99 event-loop lag: ours %.2f ms, plain %.2f ms; shown at most %lld (cap "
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
