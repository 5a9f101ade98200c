#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::ui {

// Lays a 54 % black veil over host with the content centred on it at its size hint (kept
// inside the host), follows the host's size and keeps the keyboard inside; Esc runs onEscape.
class DialogVeil final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool dimmed = true;               // false: the barrier is clear
        bool dismissOnOutsideTap = false; // a tap beside the content runs onEscape too
    };
    static DialogVeil *show(QWidget *host, QWidget *content, std::function<void()> onEscape);
    static DialogVeil *show(QWidget *host, QWidget *content, std::function<void()> onEscape,
                            Options options);
    // Hands the keyboard back and takes the veil and its content away.
    void dismiss();
    QWidget *content() const { return m_content; }
    // Centres the content again, after its size hint changed.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    DialogVeil(QWidget *host, QWidget *content, Options options);
    QWidget *m_content;
    Options m_options;
    std::function<void()> m_onOutsideTap;
    bool m_pressedOutside = false;
};

} // namespace kelvara::ui
