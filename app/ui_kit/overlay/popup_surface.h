#pragma once

#include <QEasingCurve>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace kelvara::ui {

class FocusTrap;

// How a floating surface appears: from a scale about a point, with a fade.
struct PopupMotion {
    int openMs = 200;
    int closeMs = 200;
    QEasingCurve openCurve = QEasingCurve::Linear;
    QEasingCurve closeCurve = QEasingCurve::Linear;
    // The fade's own curve; none: the fade follows the scale.
    std::optional<QEasingCurve> fadeCurve{};
    qreal startScaleX = 1, startScaleY = 0; // the dropdown reveals downwards
    QPointF origin;                         // in the surface's own coordinates
};

// A floating surface in the window's overlay layer: it plays its opening motion as a
// picture of its content, then shows the live content; a press outside it (and outside
// the widgets it ignores) or Esc asks it to close, and closing plays the motion backwards
// before the surface removes itself. While open it keeps the keyboard: the arrow keys and
// Tab step through its rows, and closing hands the focus back.
class PopupSurface final : public QWidget {
    Q_OBJECT
public:
    PopupSurface(QWidget *window, QWidget *content, PopupMotion motion);
    ~PopupSurface() override;

    // Places the surface, clamped inside the window (at least one row stays visible).
    void place(const QRect &wanted);
    void open();
    // Once the live content shows, the keyboard moves to target (none: the first row).
    void enterWhenLive(QWidget *target) { m_enterWhenLive = true, m_entry = target; }
    void close(); // animated; deletes the surface at the end
    void ignoreOutsidePressesOn(QWidget *widget) { m_ignored = widget; }
    bool isAnimating() const;
    bool isClosing() const { return m_closing; }
    qreal progress() const { return m_t; }
    QWidget *content() const { return m_content; }
    void finishAnimations();

Q_SIGNALS:
    void dismissRequested();
    void closed();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showLive(bool live);

    QPointer<QWidget> m_window;
    QWidget *m_content;
    QPointer<QWidget> m_ignored;
    FocusTrap *m_trap;
    bool m_enterWhenLive = false;
    QPointer<QWidget> m_entry;
    PopupMotion m_motion;
    QPixmap m_picture;
    qreal m_t = 0;   // eased, drives the scale
    qreal m_raw = 0; // linear progress
    bool m_closing = false;
    QVariantAnimation *m_anim;
};

} // namespace kelvara::ui
