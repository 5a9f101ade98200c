#include "ui_kit/layout/scroll_into_view.h"

#include "ui_kit/theme/motion_curves.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

namespace kelvara::ui {

ScrollIntoViewOnChange::ScrollIntoViewOnChange(QScrollArea &area)
    : QObject(&area)
    , m_area(area)
    , m_scroll(new QVariantAnimation(this))
{
    m_scroll->setDuration(kDurationMs);
    m_scroll->setEasingCurve(easeInOutCurve());
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_area.verticalScrollBar()->setValue(value.toInt()); });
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
    QScrollBar *bar = m_area.verticalScrollBar();
    const int target =
        std::clamp(item->mapTo(contents, QPoint(0, 0)).y(), bar->minimum(), bar->maximum());
    m_scroll->stop();
    m_scroll->setStartValue(bar->value());
    m_scroll->setEndValue(target);
    m_scroll->start();
}

} // namespace kelvara::ui
