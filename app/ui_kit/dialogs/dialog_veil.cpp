/*
 * Covers a host widget with a shade and places content on it. show() builds, places and raises the
 * veil before the focus trap takes the keyboard; a filter on the host then keeps the size in step.
 * Closing is left to the callbacks: neither Esc nor an outside tap removes the veil unless its
 * callback calls dismiss().
 */
#include "ui_kit/dialogs/dialog_veil.h"

#include "core/root_view/root_view.h"

#include "ui_kit/keyboard/focus_trap.h"
#include "ui_kit/theme/theme_extensions.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kelvara::ui {

DialogVeil::DialogVeil(QWidget *host, QWidget *content, Options options)
    : QWidget(host)
    , m_content(content)
    , m_options(options)
{
    setObjectName(u"dialogVeil"_s);
    setProperty(core::RootView::kModalVeilProperty, true);
    // The veil now owns the content and deletes it along with itself.
    content->setParent(this);
    host->installEventFilter(this);
    setGeometry(host->rect());
}

DialogVeil *DialogVeil::show(QWidget *host, QWidget *content, std::function<void()> onEscape)
{
    return show(host, content, std::move(onEscape), {});
}

DialogVeil *DialogVeil::show(QWidget *host, QWidget *content, std::function<void()> onEscape,
                             Options options)
{
    auto *veil = new DialogVeil(host, content, options);
    // Copied before onEscape is moved into the trap below; afterwards there would be nothing left
    // to copy.
    if (options.dismissOnOutsideTap)
        veil->m_onOutsideTap = onEscape;
    veil->place();
    // The static show() overloads hide QWidget's own, hence the qualified call.
    veil->QWidget::show();
    veil->raise();
    FocusTrap::install(veil, {std::move(onEscape)})->enter();
    return veil;
}

void DialogVeil::dismiss()
{
    hide(); // hands the keyboard back first
    // Deferred because dismiss() is often called from a button inside the content, whose handler
    // must still return.
    deleteLater();
}

void DialogVeil::place()
{
    if (m_options.fill) {
        m_content->setGeometry(rect());
        return;
    }
    const QSize size = m_content->sizeHint().boundedTo(this->size());
    m_content->setGeometry(
        QRect(QPoint(), size).translated(rect().center() - QRect(QPoint(), size).center()));
}

bool DialogVeil::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place();
    }
    // The host still has to handle its own resize, so the event is only watched.
    return false;
}

void DialogVeil::paintEvent(QPaintEvent *)
{
    const auto &colours = appUiColorsOf(this);
    if (m_options.shade == Shade::dim)
        QPainter(this).fillRect(rect(), colours.veil);
    else if (m_options.shade == Shade::page)
        QPainter(this).fillRect(rect(), colours.overlay);
}

// Presses on the content never reach the veil; only one begun and ended beside it dismisses.
void DialogVeil::mousePressEvent(QMouseEvent *event)
{
    m_pressedOutside = !isOnContent(event->position().toPoint());
    event->accept();
}

void DialogVeil::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (std::exchange(m_pressedOutside, false) && m_onOutsideTap &&
        !isOnContent(event->position().toPoint()))
        m_onOutsideTap();
}

bool DialogVeil::isOnContent(QPoint point) const
{
    if (!m_content->geometry().contains(point))
        return false;
    if (!m_options.fill)
        return true;
    // Content over the whole veil is only where it is drawn: its mask, else its children.
    const QPoint local = point - m_content->pos();
    // A masked sheet is tested by its mask. Content without one counts only where a child lies,
    // and childAt() respects the children's masks.
    const QRegion shape = m_content->mask();
    return shape.isEmpty() ? m_content->childAt(local) != nullptr : shape.contains(local);
}

} // namespace kelvara::ui
