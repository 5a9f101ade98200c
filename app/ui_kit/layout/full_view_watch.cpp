#include "ui_kit/layout/full_view_watch.h"

#include "ui_kit/dialogs/dialog_veil.h"

#include <QEvent>
#include <QTimer>

namespace kelvara::ui {
namespace {

// A visible veil among the children of the widget's ancestors that does not hold the widget.
bool coveredByVeil(const QWidget *widget)
{
    for (const QWidget *holder = widget->parentWidget(); holder; holder = holder->parentWidget())
        for (const QObject *child : holder->children())
            if (const auto *veil = qobject_cast<const DialogVeil *>(child);
                veil && veil->isVisible() && !veil->isAncestorOf(widget))
                return true;
    return false;
}

} // namespace

FullViewWatch::FullViewWatch(QWidget *watched, std::function<void()> onFullyInView)
    : QObject(watched)
    , m_watched(watched)
    , m_onFullyInView(std::move(onFullyInView))
{
    watched->installEventFilter(this);
    watchAncestors();
    scheduleCheck();
}

bool FullViewWatch::fullyInView() const
{
    return m_watched && m_watched->isVisible() && !coveredByVeil(m_watched);
}

void FullViewWatch::watchAncestors()
{
    for (QWidget *holder = m_watched->parentWidget(); holder; holder = holder->parentWidget()) {
        holder->removeEventFilter(this);
        holder->installEventFilter(this);
    }
}

bool FullViewWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        if (watched == m_watched)
            watchAncestors();
        scheduleCheck();
        break;
    case QEvent::ChildPolished:
        // A veil is polished as it is shown (at its adding it is not a veil yet): its own
        // showing and hiding are watched from then on.
        if (auto *veil = qobject_cast<DialogVeil *>(static_cast<QChildEvent *>(event)->child()))
            veil->installEventFilter(this);
        scheduleCheck();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ChildRemoved:
        scheduleCheck();
        break;
    default:
        break;
    }
    return false;
}

// After the event loop turn: a veil is added before it is shown, and goes after it hides.
void FullViewWatch::scheduleCheck()
{
    if (std::exchange(m_checkScheduled, true))
        return;
    QTimer::singleShot(0, this, [this] {
        m_checkScheduled = false;
        check();
    });
}

void FullViewWatch::check()
{
    const bool inView = fullyInView();
    if (inView && !m_inView) {
        m_inView = true;
        m_onFullyInView();
        return;
    }
    m_inView = inView;
}

} // namespace kelvara::ui
