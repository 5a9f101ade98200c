#pragma once

#include <QPainterPath>
#include <QWidget>

#include <functional>

namespace kelvara::ui {

// Interaction states of a control, tried by the resolvers in the order busy or active,
// disabled, pressed, hovered, otherwise.
struct InteractionStates {
    bool hovered = false;
    bool pressed = false;
    bool focused = false;
    bool disabled = false;
    bool busy = false;
};

// A painted control: tracks hover and press, takes a tap callback (none = disabled), shows
// the click cursor when tappable, activates from the keyboard with Space or Enter, and draws
// the focus ring over itself while it has the keyboard focus.
class KitControl : public QWidget {
    Q_OBJECT
public:
    explicit KitControl(QWidget *parent = nullptr);

    void setOnTap(std::function<void()> onTap);
    bool tappable() const { return bool(m_onTap) && !m_busy; }
    void setBusy(bool busy);
    bool busy() const { return m_busy; }
    // States the caller adds from outside (a menu keeps its anchor pressed while open).
    void setExtraStates(InteractionStates extra);
    InteractionStates states() const;
    // What a tap does, for the keyboard's default action of a form.
    void click() { activate(); }
    // The outline the focus ring follows, in the control's own coordinates.
    virtual QPainterPath focusRingShape() const;

Q_SIGNALS:
    void tapped();

protected:
    bool event(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    virtual void activate();
    void refreshCursor();
    // The cursor without a tap callback.
    virtual Qt::CursorShape idleCursor() const { return Qt::ArrowCursor; }

private:
    std::function<void()> m_onTap;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_busy = false;
    InteractionStates m_extra;
};

} // namespace kelvara::ui
