/*
 * Turns mouse and keyboard events into hover, press and tap for painted controls. Event handlers
 * record the state and ask for a repaint, subclasses read it back through states(), and both input
 * paths end in activate(), which checks that a tap is allowed.
 */
#include "ui_kit/controls/buttons/kit_control.h"

#include "ui_kit/keyboard/focus_ring.h"
#include "ui_kit/keyboard/focus_trap.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace kelvara::ui {

KitControl::KitControl(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
    // Stays out of the tab order until setOnTap() brings a callback.
    setFocusPolicy(Qt::NoFocus);
    refreshCursor();
    installKeyboardNavigation();
}

QPainterPath KitControl::focusRingShape() const
{
    return focusRingRect(QRectF(rect()), 12);
}

bool KitControl::event(QEvent *event)
{
    // Must come first: it runs paintEvent(), whose painter has to be finished before another opens
    // on the same widget.
    const bool handled = QWidget::event(event);
    // Drawn after the control's own paint, so no control can forget it.
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        paintFocusRing(painter, this, focusRingShape());
    }
    return handled;
}

void KitControl::setOnTap(std::function<void()> onTap)
{
    // Screens hand in a new tap on every state; only a change of tappable redraws.
    const bool was = bool(m_onTap);
    m_onTap = std::move(onTap);
    if (was == bool(m_onTap))
        return;
    // TabFocus leaves out clicks, so pressing with the mouse does not bring up the focus ring.
    setFocusPolicy(m_onTap ? Qt::TabFocus : Qt::NoFocus);
    refreshCursor();
    update();
}

void KitControl::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    refreshCursor();
    update();
}

void KitControl::setExtraStates(InteractionStates extra)
{
    if (extra.hovered == m_extra.hovered && extra.pressed == m_extra.pressed &&
        extra.focused == m_extra.focused && extra.disabled == m_extra.disabled &&
        extra.busy == m_extra.busy)
        return;
    m_extra = extra;
    update();
}

// Extra states can add to the control's own but never clear them. A missing callback or being busy
// also counts as disabled.
InteractionStates KitControl::states() const
{
    return {m_hovered || m_extra.hovered, m_pressed || m_extra.pressed,
            hasFocus() || m_extra.focused, !m_onTap || m_busy || m_extra.disabled,
            m_busy || m_extra.busy};
}

void KitControl::refreshCursor()
{
    setCursor(tappable() ? Qt::PointingHandCursor : idleCursor());
}

void KitControl::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void KitControl::leaveEvent(QEvent *)
{
    m_hovered = false;
    // A release that arrives after this no longer taps.
    m_pressed = false;
    update();
}

void KitControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_pressed = true;
    update();
}

void KitControl::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    // Releasing outside cancels the tap. The state is settled before activate(), because the
    // callback may delete this control.
    if (wasPressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        activate();
}

void KitControl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        // The key is consumed even when no tap is allowed, so a parent does not act on it.
        activate();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KitControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void KitControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void KitControl::activate()
{
    if (!tappable())
        return;
    // Tells whether the control survived its callback; tapped() is emitted only if it did.
    QPointer<KitControl> self(this);
    auto onTap = m_onTap; // the callback may replace itself or delete us
    onTap();
    if (self)
        Q_EMIT tapped();
}

} // namespace kelvara::ui
