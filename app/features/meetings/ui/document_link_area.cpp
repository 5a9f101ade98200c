/*
 * Draws a blue tint whose opacity is the current value of one animation. Hover, press, release and
 * leave each call fadeTo() with a new goal, each animation step asks for a repaint, and
 * paintEvent() reads the value back.
 */
#include "features/meetings/ui/document_link_area.h"

#include <QPainter>
#include <QVariantAnimation>

namespace kelvara::meetings {
namespace {
constexpr double kInkOpacity = 0.2;
constexpr int kInkMs = 200;
} // namespace

DocumentLinkArea::DocumentLinkArea(QUrl target, QWidget *parent)
    : QAbstractButton(parent)
    , m_target(std::move(target))
    , m_ink(new QVariantAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_target.toDisplayString());
    setFocusPolicy(Qt::NoFocus);
    m_ink->setDuration(kInkMs);
    m_ink->setStartValue(0.0);
    m_ink->setEndValue(0.0);
    connect(m_ink, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::pressed, this, [this] { fadeTo(kInkOpacity); });
    // Released over the area, the tint falls back to the hover level 0.1; released after dragging
    // off it, to nothing.
    connect(this, &QAbstractButton::released, this, [this] { fadeTo(underMouse() ? 0.1 : 0.0); });
}

void DocumentLinkArea::fadeTo(double opacity)
{
    m_ink->stop();
    // Starting from the value reached so far avoids a jump: a leave at 0.06 fades from 0.06 to 0,
    // not from the full tint.
    m_ink->setStartValue(m_ink->currentValue().isValid() ? m_ink->currentValue() : 0.0);
    m_ink->setEndValue(opacity);
    m_ink->start();
}

void DocumentLinkArea::enterEvent(QEnterEvent *event)
{
    fadeTo(0.1);
    QAbstractButton::enterEvent(event);
}

void DocumentLinkArea::leaveEvent(QEvent *event)
{
    fadeTo(0.0);
    QAbstractButton::leaveEvent(event);
}

void DocumentLinkArea::paintEvent(QPaintEvent *)
{
    const double opacity = m_ink->currentValue().toDouble();
    if (opacity <= 0)
        return;
    QPainter painter(this);
    QColor ink(0x21, 0x96, 0xF3);
    ink.setAlphaF(float(opacity));
    painter.fillRect(rect(), ink);
}

} // namespace kelvara::meetings
