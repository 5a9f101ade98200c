#pragma once

#include <QPixmap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace kelvara::ui {

class FocusTrap;

// A card that grows out of its anchor into the window centre over 300 ms (ease in-out),
// over a dimming barrier. A tap on the barrier or Esc answers none; the content answers with
// closeWith(value). Once grown, the card keeps the keyboard until it closes.
class AnchoredPopup final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTransitionMs = 300;
    using Answer = std::function<void(std::optional<QVariant>)>;

    // Shows content over context's window. Without a window, or without an anchor point and
    // a shown anchor control, nothing is shown and answer(none) runs at once (returns null).
    static AnchoredPopup *show(QWidget *context, QWidget *content,
                               std::optional<QPointF> anchorPoint, qreal verticalShift,
                               const QWidget *anchorControl, Answer answer);

    void closeWith(std::optional<QVariant> value);
    QRectF cardRect() const; // where the card is drawn now, in window coordinates
    qreal progress() const { return m_curve; }
    void finishAnimations();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AnchoredPopup(QWidget *window, QWidget *content, QPointF anchor, qreal shift, Answer answer);
    void relayout();

    QWidget *m_content;
    QPointF m_anchor;
    qreal m_shift;
    Answer m_answer;
    std::optional<QVariant> m_result;
    bool m_closing = false;
    qreal m_curve = 0;
    QSizeF m_navigatorSize;
    QPixmap m_picture;
    QVariantAnimation *m_anim;
    FocusTrap *m_trap;
};

} // namespace kelvara::ui
