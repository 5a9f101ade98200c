/*
 * Shows a set of items whose scales are the values of one 0-to-1 controller each. setItems()
 * compares the wanted ids with m_displayed: a newcomer goes through display() and controllerFor()
 * and runs forward, a missing one goes through leave() and runs backward, and drop() removes it
 * once that run has finished. Each step of a controller places the widgets and asks for a repaint.
 * Items, controllers and widgets are joined by id alone, so ids must be unique within a list.
 */
#include "ui_kit/layout/animated_keyed_list.h"

#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>

namespace kelvara::ui {

AnimatedKeyedList::AnimatedKeyedList(QList<Item> items, QSize itemSize, ItemPainter paintItem,
                                     QWidget *parent)
    : QWidget(parent)
    , m_itemSize(itemSize)
    , m_paintItem(std::move(paintItem))
{
    for (const Item &item : std::as_const(items)) {
        display(item);
        controllerFor(item.id, 1);
    }
}

AnimatedKeyedList::AnimatedKeyedList(QList<Item> items, ItemWidgetFactory makeWidget,
                                     QWidget *parent)
    : QWidget(parent)
    , m_makeWidget(std::move(makeWidget))
{
    for (const Item &item : std::as_const(items)) {
        display(item);
        controllerFor(item.id, 1);
    }
    // Parking a controller sends no signal to the list, so the first placing has to be asked for.
    placeWidgets();
}

AnimatedKeyedList::~AnimatedKeyedList()
{
    // The controllers go with the list; none may touch it on the way.
    for (QVariantAnimation *controller : std::as_const(m_controllers))
        controller->disconnect(this);
}

void AnimatedKeyedList::display(const Item &item)
{
    m_displayed.append(item);
    if (!m_makeWidget)
        return;
    // The factory must return a widget, as the result is used without a null check.
    QWidget *widget = m_makeWidget(item);
    widget->setParent(this);
    widget->hide(); // until placed and at rest
    m_widgets.insert(item.id, widget);
}

QVariantAnimation *AnimatedKeyedList::controllerFor(const QString &id, qreal value)
{
    auto *controller = new QVariantAnimation(this);
    controller->setDuration(kDurationMs);
    controller->setStartValue(0.0);
    controller->setEndValue(1.0);
    // Parked at its value until it runs.
    controller->setCurrentTime(int(value * kDurationMs));
    // Connected after the parking above, so that setting the time does not call back into the
    // list.
    connect(controller, &QVariantAnimation::valueChanged, this, [this] {
        placeWidgets();
        update();
    });
    connect(controller, &QAbstractAnimation::finished, this, [this, id, controller] {
        if (controller->direction() == QAbstractAnimation::Backward)
            drop(id);
    });
    m_controllers.insert(id, controller);
    return controller;
}

void AnimatedKeyedList::setItems(const QList<Item> &items)
{
    // m_displayed still holds items that are shrinking. After [a, b] becomes [a], a second call
    // with [a] while b shrinks runs through again, and leave() just lets b go on.
    if (items.size() == m_displayed.size())
        return;
    for (const Item &item : items) {
        const auto shown = std::find_if(m_displayed.begin(), m_displayed.end(),
                                        [&](const Item &at) { return at.id == item.id; });
        if (shown != m_displayed.end()) {
            // It stays, at the place the new list gives it.
            *shown = item;
            // Back before it had quite gone.
            if (auto *controller = m_controllers.value(item.id))
                controller->setDirection(QAbstractAnimation::Forward);
            continue;
        }
        display(item);
        controllerFor(item.id, 0)->start();
    }
    // A copy, because leave() can end in drop(), which removes from m_displayed during the loop.
    const QList<Item> shown = m_displayed;
    for (const Item &item : shown)
        if (std::none_of(items.begin(), items.end(),
                         [&](const Item &wanted) { return wanted.id == item.id; }))
            leave(item.id);
    placeWidgets();
    updateGeometry();
    update();
}

void AnimatedKeyedList::moveItems(const QList<Item> &items)
{
    for (const Item &item : items)
        for (Item &shown : m_displayed)
            if (shown.id == item.id)
                shown.offset = item.offset;
    placeWidgets();
    updateGeometry();
    update();
}

void AnimatedKeyedList::leave(const QString &id)
{
    auto *controller = m_controllers.value(id);
    if (!controller) {
        drop(id);
        return;
    }
    // A running controller turns round where it stands: an item 60 ms into its growth has scale
    // 0.4 and shrinks away in 60 ms. A stopped one starts backward from its end, at full size.
    controller->setDirection(QAbstractAnimation::Backward);
    if (controller->state() != QAbstractAnimation::Running)
        controller->start();
}

void AnimatedKeyedList::drop(const QString &id)
{
    // This runs inside the controller's own finished signal, so the controller is deleted later
    // and not under its own feet.
    m_displayed.removeIf([&](const Item &item) { return item.id == id; });
    if (auto *controller = m_controllers.take(id))
        controller->deleteLater();
    if (QWidget *widget = m_widgets.take(id))
        widget->deleteLater();
    updateGeometry();
    update();
}

qreal AnimatedKeyedList::scaleOf(const QString &id) const
{
    const auto *controller = m_controllers.value(id);
    return controller ? controller->currentValue().toReal() : 1;
}

QSize AnimatedKeyedList::itemSizeOf(const QString &id) const
{
    const QWidget *widget = m_widgets.value(id);
    if (!widget)
        return m_itemSize;
    return {width(), widget->hasHeightForWidth() ? widget->heightForWidth(width())
                                                 : widget->sizeHint().height()};
}

void AnimatedKeyedList::placeWidgets()
{
    for (const Item &item : std::as_const(m_displayed)) {
        QWidget *widget = m_widgets.value(item.id);
        if (!widget)
            continue;
        // The size has to be set before the layout is activated, as the layout shares out the size
        // the widget has then.
        widget->setGeometry(QRect(item.offset, itemSizeOf(item.id)));
        if (QLayout *layout = widget->layout())
            layout->activate(); // painted while hidden, so laid out now
        // Live at rest; while it grows or shrinks the list paints it scaled.
        widget->setVisible(scaleOf(item.id) >= 1);
    }
}

QSize AnimatedKeyedList::sizeHint() const
{
    // With no items this stays an invalid size, which Qt reads as no preference.
    QSize extent;
    for (const Item &item : m_displayed) {
        const QSize size = itemSizeOf(item.id);
        // A widget adds only its x offset, since its width is the list's own and would feed back
        // into the hint. A painted 40x40 item at (50, 10) gives 90x50; a widget 30 high at (0, 60)
        // then makes it 90x90. Shrinking items keep their full room until dropped.
        extent =
            extent.expandedTo({item.offset.x() + (m_widgets.contains(item.id) ? 0 : size.width()),
                               item.offset.y() + size.height()});
    }
    return extent;
}

QSize AnimatedKeyedList::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void AnimatedKeyedList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Widgets take their width, and perhaps their height, from the list's width.
    placeWidgets();
}

void AnimatedKeyedList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Item &item : std::as_const(m_displayed)) {
        const qreal scale = scaleOf(item.id);
        QWidget *widget = m_widgets.value(item.id);
        // A widget at full scale is a visible child and paints itself; an item without one is
        // painted here at rest too.
        if (scale <= 0 || (widget && scale >= 1))
            continue;
        const QSizeF size = itemSizeOf(item.id);
        painter.save();
        // Scaled about the item's centre.
        painter.translate(QPointF(item.offset) + QPointF(size.width(), size.height()) / 2);
        // For a 40x20 item at (100, 50) and scale 0.5, the origin moves to (120, 60) and the
        // corner lands at (110, 55), so the 20x10 box keeps its centre.
        painter.scale(scale, scale);
        painter.translate(-QPointF(size.width(), size.height()) / 2);
        if (widget)
            painter.drawPixmap(QRect(QPoint(), size.toSize()), widget->grab());
        else
            m_paintItem(painter, item);
        painter.restore();
    }
}

} // namespace kelvara::ui
