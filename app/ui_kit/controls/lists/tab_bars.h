#pragma once

#include "ui_kit/controls/buttons/kit_control.h"

#include <QStringList>

#include <functional>

class QVariantAnimation;

namespace kelvara::ui {

// Equal tabs over a 1 px line with a bar that slides under the selected tab in 200 ms.
class UnderlineTabBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 24;
    static constexpr int kSlideMs = 200;
    UnderlineTabBar(QStringList tabs, int current, std::function<void(int)> onTap,
                    QWidget *parent = nullptr);
    // New labels for the same tabs (a language switch).
    void setLabels(QStringList tabs);
    [[nodiscard]] const QStringList &labels() const { return m_tabs; }
    void setCurrent(int index);
    int current() const { return m_current; }
    qreal tabWidth() const;
    QRectF indicatorRect() const;
    QRect tabRect(int index) const;
    QColor labelColour(int index) const;
    void finishAnimations();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *) override;

private:
    QStringList m_tabs;
    int m_current;
    std::function<void(int)> m_onTap;
    qreal m_indicatorX = 0, m_indicatorW = 0;
    qreal m_fromX = 0, m_fromW = 0;
    qreal m_labelT = 1; // selection blend of the labels
    int m_previous = -1;
    QVariantAnimation *m_slide;
};

// Three dots, the current one a 16 px pill; size and colour change over 500 ms.
class PageDotsIndicator final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimMs = 500;
    explicit PageDotsIndicator(int current, QWidget *parent = nullptr);
    void setCurrent(int index);
    qreal dotWidth(int index) const;
    void finishAnimations();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_current;
    int m_previous;
    qreal m_t = 1;
    QVariantAnimation *m_anim;
};

// Full-width tabs whose selected tab is a dark filled pill with inverse text.
class PillTabBar final : public QWidget {
    Q_OBJECT
public:
    PillTabBar(QStringList tabs, int current, std::function<void(int)> onTap,
               QWidget *parent = nullptr);
    void setCurrent(int index);
    QRect tabRect(int index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList m_tabs;
    int m_current;
    std::function<void(int)> m_onTap;
};

// Start-aligned tabs with a 1 px underline under the selected one over a 1 px divider.
class LineTabBar final : public QWidget {
    Q_OBJECT
public:
    LineTabBar(QStringList tabs, int current, std::function<void(int)> onTap,
               QWidget *parent = nullptr);
    // New labels for the same tabs (a language switch).
    void setLabels(QStringList tabs);
    [[nodiscard]] const QStringList &labels() const { return m_tabs; }
    void setCurrent(int index);
    [[nodiscard]] int current() const { return m_current; }
    QRect tabRect(int index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList m_tabs;
    int m_current;
    std::function<void(int)> m_onTap;
};

} // namespace kelvara::ui
