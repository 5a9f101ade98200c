#include "ui_kit/painting/frame_pacer.h"

#include "ui_kit/painting/frame_clock.h"

namespace kelvara::ui {

FramePacer::FramePacer(QObject *parent, std::function<void()> work)
    : QObject(parent)
    , m_work(std::move(work))
{
}

FramePacer::~FramePacer()
{
    if (FrameClock *clock = FrameClock::existing(); m_pending && clock)
        clock->cancel(this);
}

void FramePacer::request()
{
    if (std::exchange(m_pending, true))
        return;
    FrameClock::instance().request(this);
}

void FramePacer::ran()
{
    if (std::exchange(m_pending, false))
        FrameClock::instance().cancel(this);
}

void FramePacer::run()
{
    m_pending = false;
    m_work();
}

} // namespace kelvara::ui
