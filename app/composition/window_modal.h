#pragma once

#include <QWidget>

namespace kelvara::composition {

// A small kit modal over the whole window around one body, following the window's size;
// the cross, a tap outside or closeModal() takes it away.
class WindowModal final : public QWidget {
public:
    WindowModal(QWidget *window, QWidget *body, const QString &title);
    void closeModal();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace kelvara::composition
