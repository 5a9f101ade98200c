/*
 * Animates the slot's fixed height between the bar's own height and the hidden gap, while the bar
 * inside keeps its full size. setBarShown starts the transition, and its end settles the exact
 * height and the bar's visibility. Layout requests from the bar arrive through event and
 * eventFilter and both lead to followBar.
 */
#include "features/meeting_screen/ui/bars/bar_slot.h"

#include "ui_kit/theme/motion_curves.h"

#include <QEvent>
#include <QVariantAnimation>

#include <algorithm>

namespace kelvara::room {

BarSlot::BarSlot(QWidget *bar, int hiddenHeight, QWidget *parent)
    : QWidget(parent)
    , m_bar(bar)
    , m_hiddenHeight(hiddenHeight)
    , m_transition(new QVariantAnimation(this))
{
    // Reparenting also makes the slot the bar's owner, so the bar is deleted with it.
    m_bar->setParent(this);
    m_bar->installEventFilter(this);
    m_transition->setDuration(kTransitionMs);
    m_transition->setEasingCurve(ui::easeInOutCurve());
    connect(m_transition, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &height) { setFixedHeight(height.toInt()); });
    connect(m_transition, &QVariantAnimation::finished, this, [this] {
        // Measured again, as the bar may have changed its height during the transition.
        setFixedHeight(targetHeight());
        // Hidden only now, so that the bar stays in view while the slot shrinks.
        m_bar->setVisible(m_shown);
    });
    setFixedHeight(targetHeight());
}

void BarSlot::setBarShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    m_bar->show();
    m_transition->stop();
    // Starting from the current height lets a change midway turn round without a jump.
    m_transition->setStartValue(height());
    m_transition->setEndValue(targetHeight());
    m_transition->start();
}

int BarSlot::barHeight() const
{
    // The bar is placed by hand, so its minimum and maximum heights have to be applied here.
    return std::clamp(m_bar->sizeHint().height(), m_bar->minimumHeight(), m_bar->maximumHeight());
}

int BarSlot::targetHeight() const
{
    return m_shown ? barHeight() : m_hiddenHeight;
}

void BarSlot::placeBar()
{
    // Top-aligned at its own height: a shrinking slot cuts the bar off from below.
    m_bar->setGeometry(0, 0, width(), barHeight());
}

void BarSlot::followBar()
{
    placeBar();
    // A running transition sets the height itself; its end picks up the new target.
    if (m_transition->state() != QAbstractAnimation::Running)
        setFixedHeight(targetHeight());
}

bool BarSlot::event(QEvent *event)
{
    // The bar asks for another size.
    if (event->type() == QEvent::LayoutRequest)
        followBar();
    return QWidget::event(event);
}

void BarSlot::resizeEvent(QResizeEvent *)
{
    placeBar();
}

bool BarSlot::eventFilter(QObject *watched, QEvent *event)
{
    // The bar's content changed its height: a resting slot follows it.
    if (watched == m_bar && event->type() == QEvent::LayoutRequest)
        followBar();
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvara::room
