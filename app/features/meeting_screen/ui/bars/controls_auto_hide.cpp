/*
 * Runs a single-shot timer that hides the bars through the hooks once the pointer over the watched
 * window has been quiet. The event filter shows hidden bars and restarts the wait; onQuiet either
 * hides them or, if something blocks hiding, waits another round. Call watch() to choose the
 * window and restart() to begin a wait without pointer activity.
 */
#include "features/meeting_screen/ui/bars/controls_auto_hide.h"

#include "ui_kit/dialogs/modal_frame.h"
#include "ui_kit/overlay/anchored_popup.h"
#include "ui_kit/overlay/popup_surface.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace kelvara::room {

namespace {

template <class Overlay> bool showsAny(const QWidget *top)
{
    const auto overlays = top->findChildren<Overlay *>();
    return std::ranges::any_of(overlays, [](const Overlay *o) { return o->isVisible(); });
}

} // namespace

bool isDialogOpen(const QWindow *window)
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    // Without this check a null window would match top-level widgets that have no native window
    // yet, as their windowHandle() is null too.
    if (!window)
        return false;
    const auto tops = QApplication::topLevelWidgets();
    return std::ranges::any_of(tops, [window](const QWidget *top) {
        return top->windowHandle() == window &&
               (showsAny<ui::AppModal>(top) || showsAny<ui::PopupSurface>(top) ||
                showsAny<ui::AnchoredPopup>(top));
    });
}

ControlsAutoHide::ControlsAutoHide(Hooks hooks, QObject *parent)
    : QObject(parent)
    , m_hooks(std::move(hooks))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kQuietTime);
    connect(&m_timer, &DelayTimer::timeout, this, &ControlsAutoHide::onQuiet);
}

void ControlsAutoHide::watch(QWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

void ControlsAutoHide::restart()
{
    m_timer.start();
}

void ControlsAutoHide::stop()
{
    m_timer.stop();
}

bool ControlsAutoHide::eventFilter(QObject *watched, QEvent *event)
{
    const bool enter = event->type() == QEvent::Enter;
    const bool press = event->type() == QEvent::MouseButtonPress;
    // Movement with a button held, such as a drag, neither shows the bars nor restarts the wait.
    const bool hover = event->type() == QEvent::MouseMove &&
                       static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton;
    if (watched == m_window && (enter || press || hover)) {
        if (!m_hooks.controlsVisible())
            m_hooks.setControlsVisible(true);
        restart();
    }
    return QObject::eventFilter(watched, event);
}

void ControlsAutoHide::onQuiet()
{
    if (isDialogOpen(m_window) || !m_hooks.autoHideOn()) {
        restart();
        return;
    }
    // The timer stays idle from here until pointer activity or restart() starts it again.
    m_hooks.setControlsVisible(false);
}

} // namespace kelvara::room
