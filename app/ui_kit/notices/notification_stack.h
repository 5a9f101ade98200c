#pragma once

#include "ui_kit/notices/notice_items.h"

#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace kelvara {
class DelayTimer;
}

namespace kelvara::ui {

// Where card i of n sits in the pile at expansion e (collapsed 0.04, expanded 1).
struct StackCardPlacement {
    qreal offsetY;
    qreal scale;
};
StackCardPlacement notificationCardPlacement(int index, int count, qreal expansion, bool expanded);

// Queued in-app notifications as a pile of 90 px cards; a tap on a card dismisses it, a tap
// beside the cards expands or collapses the pile, and every 3 s the oldest non-action card
// goes by itself, unless it is still fading in or out: then it waits for the next tick.
class NotificationStackView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 90;
    static constexpr int kDismissMs = 3000;
    static constexpr int kFadeMs = 300;
    static constexpr qreal kCollapsed = 0.04;

    explicit NotificationStackView(std::function<void(const QString &id)> onDismissed,
                                   QWidget *parent = nullptr);
    void setNotifications(const std::vector<AlertItem> &queue);
    bool expanded() const { return m_expanded; }
    bool timerActive() const;
    void finishAnimations();
    QRectF cardRect(int index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Card {
        AlertItem item;
        qreal opacity = 0;
        bool dismissing = false;
    };
    // A card's place at its full size, and the scale it is drawn with about its centre.
    struct CardFrame {
        QRectF full;
        qreal scale;
    };
    CardFrame cardFrame(int index) const;
    void dismiss(const QString &id);
    void onTimer();
    void tick();
    qreal maxHeight() const;

    std::function<void(const QString &)> m_onDismissed;
    std::vector<Card> m_cards;
    bool m_expanded = false;
    qreal m_scroll = 0; // the expanded column's scroll offset
    qreal m_e = kCollapsed;
    DelayTimer *m_timer;
    QVariantAnimation *m_expand;
    QVariantAnimation *m_clock;
};

} // namespace kelvara::ui
