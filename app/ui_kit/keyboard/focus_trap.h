#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace kelvara::ui {

// Keeps the keyboard inside a layer over the window (a popup, a dialog, an option list):
// Tab and Shift+Tab go round the layer's controls in reading order, Esc runs the layer's
// cancel wherever the focus is, arrow keys move between its rows when asked for, and the
// focus goes back where it was when the layer lets it go. The topmost layer of a window
// takes these keys.
class FocusTrap final : public QObject {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> onEscape{};
        bool arrowKeys = false; // Up and Down step through the rows (lists and menus)
    };
    // Owned by the layer.
    static FocusTrap *install(QWidget *layer, Options options);
    // The shown layer of window that was opened last, or none.
    static FocusTrap *topmostIn(const QWidget *window);

    QWidget *layer() const;
    // Focuses target, else the layer's first control, else the layer itself.
    void enter(QWidget *target = nullptr);
    // Gives the focus back to the control that had it before the layer, when the focus is
    // still in the layer or nowhere. Call before hiding the layer's content.
    void release();
    void escape();
    bool arrowKeys() const { return m_options.arrowKeys; }

private:
    FocusTrap(QWidget *layer, Options options);
    bool eventFilter(QObject *watched, QEvent *event) override;

    Options m_options;
    QPointer<QWidget> m_before;
    bool m_released = false;
};

// Makes Tab follow the reading order in every window, and hands Esc and the arrow keys to
// the topmost focus trap. Installed once on the application; kit controls do it themselves.
void installKeyboardNavigation();

} // namespace kelvara::ui
