#pragma once

#include "ui_kit/notices/notice_items.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace kelvara::ui {

class AlertCard;
class NoticeCard;

// Scale of pile row i of n while not hovered: newest 1.0, then 0.9 ... down to 0.5.
qreal alertPileScale(int index, int count, bool hovered);

// The alert pile at the window's top-left: newest in front, expanding while hovered, new
// alerts slide in from the left and removed ones shrink and fade out.
class AlertListView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kExpandMs = 300;
    static constexpr int kEnterMs = 300;
    static constexpr int kExitMs = 300;
    explicit AlertListView(std::function<void(const AlertItem &)> onRemove,
                           QWidget *parent = nullptr);
    // Shows the holder's current alerts (oldest first) when their count changed: those gone
    // shrink away, new ones come in at their place; a kept one is found by id or by its words.
    void setAlerts(const std::vector<AlertItem> &alerts);
    void setHovered(bool hovered); // also driven by the mouse
    void finishAnimations();
    std::vector<AlertCard *> cards() const; // shown order, oldest first
    qreal expansion() const { return m_t; }

protected:
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    struct Row {
        AlertCard *card;
        qreal enter = 0; // 0 .. 1 slide-in
        qreal exit = 0;  // 0 .. 1 removal
        bool leaving = false;
    };
    void relayout();
    void tick();

    std::function<void(const AlertItem &)> m_onRemove;
    std::vector<Row> m_rows;
    std::size_t m_configured = 0; // the length of the list last given
    bool m_hovered = false;
    qreal m_t = 0;
    QVariantAnimation *m_expand;
    QVariantAnimation *m_clock; // drives enter and exit progress
};

// Banner notices centred at the top of the window, popping in and out over 150 ms.
class NoticeListView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScaleMs = 150;
    explicit NoticeListView(std::function<void(const NoticeItem &)> onRemove,
                            QWidget *parent = nullptr);
    void setNotices(const std::vector<NoticeItem> &notices);
    std::vector<NoticeCard *> cards() const;
    void finishAnimations();
    // As wide as the parent, as tall as the lowest card.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    struct Row {
        NoticeCard *card;
        qreal scale = 0;
        bool leaving = false;
    };
    void relayout();
    std::function<void(const NoticeItem &)> m_onRemove;
    std::vector<Row> m_rows;
    QVariantAnimation *m_clock;
    int m_cardsBottom = 0;
};

} // namespace kelvara::ui
