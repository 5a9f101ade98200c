#pragma once

#include <QEasingCurve>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace kelvara::room {

// The handset meeting's frame: the meeting view above a bottom padding of 6 % of the height
// left by the control row, the control row at the bottom, and a menu sheet pulled up from
// the padding, from 6 % up to its largest size. While the sheet is out the view takes no
// input and a tap on it puts the sheet back.
class PullUpMenuScaffold final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kSmallestSize = 0.06;
    static constexpr int kAnimationMs = 500;
    static constexpr int kRadius = 16;

    PullUpMenuScaffold(QWidget *view, QWidget *controlRow, QWidget *entries, qreal largestSize,
                       QWidget *parent = nullptr);

    // The control row and the menu entries of another layout.
    void setContent(QWidget *controlRow, QWidget *entries, qreal largestSize);
    // The sheet's height as a fraction of the height above the control row.
    [[nodiscard]] qreal sheetSize() const { return m_size; }
    [[nodiscard]] qreal largestSize() const { return m_largest; }
    [[nodiscard]] bool expanded() const;
    // Moves the sheet to size (kept between the smallest and the largest) in 500 ms.
    void animateMenuSheet(qreal size);
    [[nodiscard]] QWidget *handle() const { return m_handle; }
    // The menu's own curve: fast out, long settle.
    [[nodiscard]] static QEasingCurve sheetCurve();

Q_SIGNALS:
    void expandedChanged(bool expanded);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setSheetSize(qreal size);
    void relayout();
    [[nodiscard]] int availableHeight() const;
    [[nodiscard]] qreal bounded(qreal size) const;
    void handleDrag(QEvent *event);

    QWidget *m_view;
    QPointer<QWidget> m_controlRow;
    QWidget *m_sheet;
    QWidget *m_handle;
    QPointer<QWidget> m_entries;
    QWidget *m_shield; // over the view while the sheet is out
    qreal m_largest;
    qreal m_size = kSmallestSize;
    bool m_wasExpanded = false;
    QVariantAnimation *m_animation;
    std::optional<QPoint> m_pressAt;
    qreal m_pressSize = kSmallestSize;
    bool m_dragged = false;
};

} // namespace kelvara::room
