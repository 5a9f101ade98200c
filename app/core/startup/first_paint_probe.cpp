#include "core/startup/first_paint_probe.h"

#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorosignal.h>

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

void copyMaps(const QString &target)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    QFile copy(target);
    if (maps.open(QIODevice::ReadOnly) && copy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        copy.write(maps.readAll());
}

class FirstPaintProbe final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] bool isFlushed() const { return m_flushed; }

Q_SIGNALS:
    void flushed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            // The paint event arrives before anything is drawn (the splash paints after it);
            // the next turn of the event loop comes once the frame is painted and flushed.
            QTimer::singleShot(0, this, [this] { report(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report()
    {
        if (qEnvironmentVariableIsSet("KELVARA_BENCH_FIRST_PAINT")) {
            std::printf("first-paint-ns %lld\n", monotonicNs());
            std::fflush(stdout);
        }
        const QString mapsCopy = qEnvironmentVariable("KELVARA_FIRST_PAINT_MAPS");
        if (!mapsCopy.isEmpty())
            copyMaps(mapsCopy);
        m_flushed = true;
        Q_EMIT flushed();
    }

    bool m_painted = false;
    bool m_flushed = false;
};

QPointer<FirstPaintProbe> &watchingProbe()
{
    static QPointer<FirstPaintProbe> probe;
    return probe;
}

} // namespace

void watchFirstPaint(QWidget *widget)
{
    if (!widget || watchingProbe())
        return;
    auto *probe = new FirstPaintProbe(widget);
    widget->installEventFilter(probe);
    watchingProbe() = probe;
}

QCoro::Task<> firstPaintFlushed(std::chrono::milliseconds atMost)
{
    const QPointer<FirstPaintProbe> probe = watchingProbe();
    if (!probe || probe->isFlushed())
        co_return;
    co_await qCoro(probe.data(), &FirstPaintProbe::flushed, atMost);
}

} // namespace kelvara::core

#include "first_paint_probe.moc"
