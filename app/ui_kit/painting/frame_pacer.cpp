#include "ui_kit/painting/frame_pacer.h"

#include <algorithm>

namespace kelvara::ui {

FramePacer::FramePacer(QObject *parent, std::function<void()> work)
    : QObject(parent)
    , m_work(std::move(work))
{
    m_next.setSingleShot(true);
    m_next.setTimerType(Qt::PreciseTimer);
    connect(&m_next, &QTimer::timeout, this, [this] {
        m_sinceRun.start();
        m_work();
    });
}

void FramePacer::request()
{
    if (m_next.isActive())
        return;
    const qint64 since = m_sinceRun.isValid() ? m_sinceRun.elapsed() : kFrameMs;
    m_next.start(int(std::clamp<qint64>(kFrameMs - since, 0, kFrameMs)));
}

void FramePacer::ran()
{
    m_next.stop();
    m_sinceRun.start();
}

} // namespace kelvara::ui
