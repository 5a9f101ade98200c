#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;
class QVariantAnimation;

namespace kelvara::ui {

// Items drawn each at its own offset, keyed by id: one that comes grows in from nothing and one
// that goes shrinks away before it is dropped, 150 ms each way. The items shown first stand at
// full size. The contents follow a new list only when its length differs from what is shown, so
// an item replaced by another waits for the next change of length; then the items that stay
// move to their new offsets.
// An item is either painted by the owner in a box of one size, or is a widget of its own made
// when it comes: that one is as wide as the list and as high as it asks, and is a live child
// while at rest.
class AnimatedKeyedList final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDurationMs = 150;

    struct Item {
        QString id;
        QPoint offset;
        friend bool operator==(const Item &, const Item &) = default;
    };
    // Draws one item with its top-left corner at (0, 0) in a box of the list's item size.
    using ItemPainter = std::function<void(QPainter &, const Item &)>;
    // Makes the widget of an item that comes; the list owns it and deletes it when it goes.
    using ItemWidgetFactory = std::function<QWidget *(const Item &)>;

    AnimatedKeyedList(QList<Item> items, QSize itemSize, ItemPainter paintItem,
                      QWidget *parent = nullptr);
    AnimatedKeyedList(QList<Item> items, ItemWidgetFactory makeWidget, QWidget *parent = nullptr);
    ~AnimatedKeyedList() override;

    void setItems(const QList<Item> &items);
    // Only moves the shown items named here, whatever the length (the owner's sizes changed).
    void moveItems(const QList<Item> &items);
    [[nodiscard]] const QList<Item> &displayedItems() const { return m_displayed; }
    // 1 for an item at rest.
    [[nodiscard]] qreal scaleOf(const QString &id) const;
    [[nodiscard]] QWidget *itemWidget(const QString &id) const { return m_widgets.value(id); }
    [[nodiscard]] QSize itemSizeOf(const QString &id) const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void display(const Item &item);
    QVariantAnimation *controllerFor(const QString &id, qreal value);
    void leave(const QString &id);
    void drop(const QString &id);
    void placeWidgets();

    QList<Item> m_displayed;
    QHash<QString, QVariantAnimation *> m_controllers;
    QHash<QString, QPointer<QWidget>> m_widgets;
    QSize m_itemSize;
    ItemPainter m_paintItem;
    ItemWidgetFactory m_makeWidget;
};

} // namespace kelvara::ui
