#include "ui_kit/layout/scroll_into_view.h"

#include "ui_kit/theme/motion_curves.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

namespace kelvara::ui {

ScrollIntoViewOnChange::ScrollIntoViewOnChange(QScrollArea &area, Qt::Orientation along)
    : QObject(&area)
    , m_area(area)
    , m_along(along)
    , m_scroll(new QVariantAnimation(this))
{
    m_scroll->setDuration(kDurationMs);
    m_scroll->setEasingCurve(easeInOutCurve());
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { bar()->setValue(value.toInt()); });
}

void ScrollIntoViewOnChange::update(int selectedIndex, QWidget *selectedItem)
{
    const bool changed = m_selected != selectedIndex;
    m_selected = selectedIndex;
    if (!changed || !selectedItem)
        return;
    // Behind the layout of the new contents, so the item stands where it will be drawn.
    QMetaObject::invokeMethod(
        this,
        [this, item = QPointer(selectedItem)] {
            if (item)
                scrollTo(item);
        },
        Qt::QueuedConnection);
}

void ScrollIntoViewOnChange::scrollTo(QWidget *item)
{
    QWidget *contents = m_area.widget();
    if (!contents || !contents->isAncestorOf(item))
        return;
    QScrollBar *scroll = bar();
    const QPoint at = item->mapTo(contents, QPoint(0, 0));
    const int target =
        std::clamp(m_along == Qt::Vertical ? at.y() : at.x(), scroll->minimum(), scroll->maximum());
    m_scroll->stop();
    m_scroll->setStartValue(scroll->value());
    m_scroll->setEndValue(target);
    m_scroll->start();
}

QScrollBar *ScrollIntoViewOnChange::bar() const
{
    return m_along == Qt::Vertical ? m_area.verticalScrollBar() : m_area.horizontalScrollBar();
}

} // namespace kelvara::ui
