/*
 * Watches mouse events through a filter on the whole application and follows one left-button drag
 * at a time. A press is remembered and passed on, the first move beyond kSlop asks claims, and
 * from a yes onward moves and the release go to the handlers instead of the child. claims must be
 * set; moved and released may be empty.
 */
#include "ui_kit/layout/drag_watch.h"

#include <QApplication>
#include <QMouseEvent>

namespace kelvara::ui {

DragWatch::DragWatch(QWidget *area, Handlers handlers)
    : QObject(area)
    , m_area(area)
    , m_handlers(std::move(handlers))
{
    // A press goes to the child under it, so the area alone would not see it.
    qApp->installEventFilter(this);
}

bool DragWatch::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !m_area || (widget != m_area && !m_area->isAncestorOf(widget)))
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = widget;
        m_start = at;
        m_asked = m_claimed = false;
        return false;
    }
    if (!m_pressed)
        return false;
    const QPoint travelled = at - m_start;
    if (type == QEvent::MouseMove) {
        if (!(mouse->buttons() & Qt::LeftButton))
            return false;
        // A travel of (5, 3) measures 8 and does not ask yet; (5, 4) measures 9 and does. A
        // refusal holds until the next press.
        if (!m_asked && travelled.manhattanLength() > kSlop) {
            m_asked = true;
            m_claimed = m_handlers.claims(travelled);
        }
        if (m_claimed && m_handlers.moved)
            m_handlers.moved(travelled);
        return m_claimed;
    }
    if (mouse->button() != Qt::LeftButton)
        return false;
    // Cleared before the cancel is sent, because that event passes through this filter too and
    // must find no press to reach the child.
    QPointer<QWidget> pressed = std::exchange(m_pressed, nullptr);
    if (!std::exchange(m_claimed, false))
        return false;
    // The child hears its press end away from it, which is no tap.
    if (pressed && pressed != m_area) {
        const QPointF away(-1, -1);
        QMouseEvent cancel(QEvent::MouseButtonRelease, away, pressed->mapToGlobal(away),
                           Qt::LeftButton, Qt::NoButton, mouse->modifiers());
        QApplication::sendEvent(pressed, &cancel);
    }
    if (m_handlers.released)
        m_handlers.released(travelled);
    return true;
}

} // namespace kelvara::ui
