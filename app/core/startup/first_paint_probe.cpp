#include "core/startup/first_paint_probe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace kelvara::core {
namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

class FirstPaintProbe final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            // The paint event arrives before anything is drawn (the splash paints after it);
            // the next turn of the event loop comes once the frame is painted and flushed.
            QTimer::singleShot(0, this, [] {
                std::printf("first-paint-ns %lld\n", monotonicNs());
                std::fflush(stdout);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_reported = false;
};

} // namespace

void reportFirstPaintForBenchmark(QWidget *widget)
{
    if (!widget || !qEnvironmentVariableIsSet("KELVARA_BENCH_FIRST_PAINT"))
        return;
    widget->installEventFilter(new FirstPaintProbe(widget));
}

} // namespace kelvara::core
