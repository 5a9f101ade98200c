#pragma once

#include "ui_kit/controls/buttons/kit_control.h"
#include "ui_kit/controls/icons.h"

#include <optional>

namespace kelvara::ui {

// The cross in a dialog's corner: 24 px, no padding; onTap closes the topmost root route.
SvgIconButton *makeCloseIconButton(std::function<void()> closeTopRoute,
                                   std::optional<QColor> colour = {}, QWidget *parent = nullptr);

// A left chevron with "Back" in the window's language; the click cursor even without a handler.
class AppBackButton final : public KitControl {
    Q_OBJECT
public:
    AppBackButton(std::function<void()> onPressed, std::function<void()> popRoute,
                  int iconSize = 20, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_iconSize;
};

// A small accent label over the top-right corner of its child, shown only when visible.
class LabelBadge final : public QWidget {
    Q_OBJECT
public:
    LabelBadge(QWidget *child, QString label, bool visible, QWidget *parent = nullptr);
    void setBadgeVisible(bool visible);
    bool badgeVisible() const { return m_visible; }
    void setLabel(QString label);
    [[nodiscard]] const QString &label() const { return m_label; }
    QRect badgeRect() const;

protected:
    void resizeEvent(QResizeEvent *) override;

private:
    QWidget *m_child;
    QString m_label;
    bool m_visible;
    QWidget *m_mark;
};

// A round chevron button that reacts to the pointer (fills dark under it).
class SessionRoomsHeaderAction final : public KitControl {
    Q_OBJECT
public:
    SessionRoomsHeaderAction(bool pointsLeft, QWidget *parent = nullptr);
    QColor fillColour() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    bool m_left;
};

// Dots marking the current page of a paged view; 8 px dots 8 px apart.
class GridPageDots final : public QWidget {
    Q_OBJECT
public:
    GridPageDots(int pageCount, QWidget *parent = nullptr);
    void setPosition(qreal page); // follows the page controller while it scrolls
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_count;
    qreal m_position = 0;
};

// A pill chip with a label, a selected look and an optional trailing glyph.
class RemovableChip final : public KitControl {
    Q_OBJECT
public:
    RemovableChip(QString label, bool selected, std::optional<IconGlyph> trailing = {},
                  QWidget *parent = nullptr);
    QColor fillColour() const;
    QColor labelColour() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QString m_label;
    bool m_selected;
    std::optional<IconGlyph> m_trailing;
};

// A small rounded chip with a number or time that keeps its width as digits change.
class CounterChip final : public QWidget {
    Q_OBJECT
public:
    explicit CounterChip(QString text, QWidget *parent = nullptr);
    void setText(QString text);
    [[nodiscard]] QString text() const { return m_text; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    qreal tabularWidth() const;
    QString m_text;
};

} // namespace kelvara::ui
