/*
 * Runs a clock over the animation's length in milliseconds, turns each tick into a frame number
 * and repaints only when that number changes. Without frames no clock is made, and the widget
 * keeps its fixed size but paints nothing.
 */
#include "ui_kit/controls/animation/lottie_view.h"

#include "ui_kit/controls/animation/lottie_frames.h"

#include <QPainter>
#include <QVariantAnimation>

namespace kelvara::ui {

LottieView::LottieView(const QString &asset, int size, QWidget *parent)
    : QWidget(parent)
    , m_frames(LottieFrames::of(asset, size))
{
    setFixedSize(size, size);
    if (!m_frames)
        return;
    m_clock = new QVariantAnimation(this);
    m_clock->setStartValue(0);
    // Range and duration are the same number, so the clock's value is the elapsed time in
    // milliseconds that frameAt() is given.
    m_clock->setEndValue(m_frames->durationMs());
    m_clock->setDuration(m_frames->durationMs());
    m_clock->setLoopCount(-1);
    connect(m_clock, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { showFrame(m_frames->frameAt(v.toInt())); });
    m_clock->start();
}

LottieView::~LottieView() = default;

int LottieView::frameCount() const
{
    return m_frames ? m_frames->frameCount() : 0;
}

void LottieView::setFrame(int frame)
{
    if (m_clock)
        m_clock->stop();
    showFrame(frame);
}

QImage LottieView::frameImage() const
{
    return m_frames ? m_frames->frame(m_frame) : QImage();
}

void LottieView::showFrame(int frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    update();
}

void LottieView::paintEvent(QPaintEvent *)
{
    if (m_frames)
        QPainter(this).drawImage(0, 0, m_frames->frame(m_frame));
}

} // namespace kelvara::ui
