#pragma once

#include <QHash>
#include <QList>
#include <QPoint>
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
// an item replaced by another waits for the next change of length.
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

    AnimatedKeyedList(QList<Item> items, QSize itemSize, ItemPainter paintItem,
                      QWidget *parent = nullptr);

    void setItems(const QList<Item> &items);
    [[nodiscard]] const QList<Item> &displayedItems() const { return m_displayed; }
    // 1 for an item at rest.
    [[nodiscard]] qreal scaleOf(const QString &id) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *controllerFor(const QString &id, qreal value);
    void leave(const QString &id);

    QList<Item> m_displayed;
    QHash<QString, QVariantAnimation *> m_controllers;
    QSize m_itemSize;
    ItemPainter m_paintItem;
};

} // namespace kelvara::ui
