#include "ui_kit/layout/animated_keyed_list.h"

#include <QPainter>
#include <QVariantAnimation>

namespace kelvara::ui {

AnimatedKeyedList::AnimatedKeyedList(QList<Item> items, QSize itemSize, ItemPainter paintItem,
                                     QWidget *parent)
    : QWidget(parent)
    , m_displayed(std::move(items))
    , m_itemSize(itemSize)
    , m_paintItem(std::move(paintItem))
{
    for (const Item &item : std::as_const(m_displayed))
        controllerFor(item.id, 1);
}

QVariantAnimation *AnimatedKeyedList::controllerFor(const QString &id, qreal value)
{
    auto *controller = new QVariantAnimation(this);
    controller->setDuration(kDurationMs);
    controller->setStartValue(0.0);
    controller->setEndValue(1.0);
    // Parked at its value until it runs.
    controller->setCurrentTime(int(value * kDurationMs));
    connect(controller, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(controller, &QAbstractAnimation::finished, this, [this, id, controller] {
        if (controller->direction() != QAbstractAnimation::Backward)
            return;
        m_displayed.removeIf([&](const Item &item) { return item.id == id; });
        m_controllers.remove(id);
        controller->deleteLater();
        update();
    });
    m_controllers.insert(id, controller);
    return controller;
}

void AnimatedKeyedList::setItems(const QList<Item> &items)
{
    if (items.size() == m_displayed.size())
        return;
    const auto displayed = [this](const QString &id) {
        return std::any_of(m_displayed.begin(), m_displayed.end(),
                           [&](const Item &shown) { return shown.id == id; });
    };
    for (const Item &item : items) {
        if (displayed(item.id)) {
            // Back before it had quite gone.
            if (auto *controller = m_controllers.value(item.id))
                controller->setDirection(QAbstractAnimation::Forward);
            continue;
        }
        m_displayed.append(item);
        controllerFor(item.id, 0)->start();
    }
    const QList<Item> shown = m_displayed;
    for (const Item &item : shown)
        if (std::none_of(items.begin(), items.end(),
                         [&](const Item &wanted) { return wanted.id == item.id; }))
            leave(item.id);
    update();
}

void AnimatedKeyedList::leave(const QString &id)
{
    auto *controller = m_controllers.value(id);
    if (!controller) {
        m_displayed.removeIf([&](const Item &item) { return item.id == id; });
        return;
    }
    controller->setDirection(QAbstractAnimation::Backward);
    if (controller->state() != QAbstractAnimation::Running)
        controller->start();
}

qreal AnimatedKeyedList::scaleOf(const QString &id) const
{
    const auto *controller = m_controllers.value(id);
    return controller ? controller->currentValue().toReal() : 1;
}

void AnimatedKeyedList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const Item &item : std::as_const(m_displayed)) {
        const qreal scale = scaleOf(item.id);
        if (scale <= 0)
            continue;
        painter.save();
        // Scaled about the item's centre.
        const QPointF centre =
            QPointF(item.offset) + QPointF(m_itemSize.width(), m_itemSize.height()) / 2;
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-QPointF(m_itemSize.width(), m_itemSize.height()) / 2);
        m_paintItem(painter, item);
        painter.restore();
    }
}

} // namespace kelvara::ui
