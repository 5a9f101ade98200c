#pragma once

#include <QWidget>

#include <functional>

namespace kelvara::ui {

// Lays a 54 % black veil over host with the content centred on it at its size hint (kept
// inside the host), follows the host's size and keeps the keyboard inside; Esc runs onEscape.
class DialogVeil final : public QWidget {
    Q_OBJECT
public:
    static DialogVeil *show(QWidget *host, QWidget *content, std::function<void()> onEscape);
    // Hands the keyboard back and takes the veil and its content away.
    void dismiss();
    QWidget *content() const { return m_content; }
    // Centres the content again, after its size hint changed.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *) override;

private:
    DialogVeil(QWidget *host, QWidget *content);
    QWidget *m_content;
};

} // namespace kelvara::ui
