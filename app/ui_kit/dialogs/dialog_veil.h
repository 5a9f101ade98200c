#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::ui {

// The one modal veil: lays a shade over host with the content on it, follows the host's size
// and keeps the keyboard inside; Esc runs onEscape. Content is centred at its size hint (kept
// inside the host), or with `fill` it takes the whole veil and places its own card (a modal
// page masks itself to its card, so taps beside the card reach the veil).
class DialogVeil final : public QWidget {
    Q_OBJECT
public:
    enum class Shade {
        dim,   // the theme's veil: dialogs and questions
        page,  // the theme's overlay: modal pages
        clear, // nothing drawn, taps still stopped
    };
    struct Options {
        Shade shade = Shade::dim;
        bool dismissOnOutsideTap = false; // a tap beside the content runs onEscape too
        bool fill = false;
    };
    static DialogVeil *show(QWidget *host, QWidget *content, std::function<void()> onEscape);
    static DialogVeil *show(QWidget *host, QWidget *content, std::function<void()> onEscape,
                            Options options);
    // Hands the keyboard back and takes the veil and its content away.
    void dismiss();
    // Places the content again, after its size hint changed.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    DialogVeil(QWidget *host, QWidget *content, Options options);
    bool isOnContent(QPoint point) const;

    QWidget *m_content;
    Options m_options;
    std::function<void()> m_onOutsideTap;
    bool m_pressedOutside = false;
};

} // namespace kelvara::ui
