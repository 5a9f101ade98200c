/*
 * Watches the target's layout requests and animates its fixed height towards the layout's size
 * hint whenever that changes. The target owns this object, which owns the animation, so callers
 * need not keep a pointer.
 */
#include "features/polls/ui/height_tween.h"

#include <QEvent>
#include <QLayout>
#include <QVariantAnimation>
#include <QWidget>

namespace kelvara::polls {

HeightTween::HeightTween(QWidget *target, std::chrono::milliseconds duration)
    : QObject(target)
    , m_target(target)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(int(duration.count()));
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &height) { m_target->setFixedHeight(height.toInt()); });
    target->installEventFilter(this);
}

bool HeightTween::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

bool HeightTween::eventFilter(QObject *watched, QEvent *event)
{
    // The layout asks again whenever a child comes, goes or changes its size.
    if (watched == m_target && event->type() == QEvent::LayoutRequest)
        follow();
    return QObject::eventFilter(watched, event);
}

void HeightTween::follow()
{
    if (!m_target->layout())
        return;
    const int goal = m_target->layout()->sizeHint().height();
    // A request that leaves the goal as it was must not restart a running animation.
    if (goal == m_goal)
        return;
    // A goal of -1 means no height has been taken yet.
    const bool first = m_goal < 0;
    m_goal = goal;
    m_animation->stop();
    if (first || !m_target->isVisible()) {
        m_target->setFixedHeight(goal);
        return;
    }
    // Interrupted at 150 on the way to 200, a new goal of 180 continues from 150 without a jump.
    m_animation->setStartValue(m_target->minimumHeight()); // the height it was fixed at
    m_animation->setEndValue(goal);
    m_animation->start();
}

} // namespace kelvara::polls
