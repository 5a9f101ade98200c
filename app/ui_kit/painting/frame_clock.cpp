#include "ui_kit/painting/frame_clock.h"

#include "ui_kit/painting/frame_pacer.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace kelvara::ui {

namespace {
// Owned by the application, so it goes with it and a later application gets a new one.
QPointer<FrameClock> &theClock()
{
    static QPointer<FrameClock> clock;
    return clock;
}
} // namespace

FrameClock &FrameClock::instance()
{
    QPointer<FrameClock> &clock = theClock();
    if (!clock)
        clock = new FrameClock;
    return *clock;
}

FrameClock *FrameClock::existing()
{
    return theClock();
}

FrameClock::FrameClock()
    : QObject(QCoreApplication::instance())
{
    m_next.setSingleShot(true);
    m_next.setTimerType(Qt::PreciseTimer);
    connect(&m_next, &QTimer::timeout, this, &FrameClock::beat);
}

void FrameClock::request(FramePacer *pacer)
{
    m_waiting.push_back(pacer);
    if (m_next.isActive())
        return;
    const qint64 since = m_sinceBeat.isValid() ? m_sinceBeat.elapsed() : FramePacer::kFrameMs;
    m_next.start(int(std::clamp<qint64>(FramePacer::kFrameMs - since, 0, FramePacer::kFrameMs)));
}

void FrameClock::cancel(FramePacer *pacer)
{
    std::erase(m_waiting, pacer);
    std::ranges::replace(m_running, pacer, nullptr);
    if (m_waiting.empty())
        m_next.stop();
}

void FrameClock::beat()
{
    m_sinceBeat.start();
    // Work may ask for the next beat or end another pacer: both are kept apart from this one.
    m_running = std::exchange(m_waiting, {});
    for (std::size_t i = 0; i < m_running.size(); ++i) {
        if (FramePacer *pacer = std::exchange(m_running[i], nullptr))
            pacer->run();
    }
    m_running.clear();
}

} // namespace kelvara::ui
