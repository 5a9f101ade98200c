#pragma once

#include "core/window/window_layout_store.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace kelvara::core {

// Saves the main window's layout when the user closes it: the first close is held until
// the layout is on disk, then the window closes. A window that ends otherwise keeps the
// previous layout.
class WindowLayoutKeeper final : public QObject {
    Q_OBJECT
public:
    WindowLayoutKeeper(QWidget &window, std::shared_ptr<WindowLayoutStore> store);

Q_SIGNALS:
    void layoutSaved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<> saveThenClose();

    QPointer<QWidget> m_window;
    std::shared_ptr<WindowLayoutStore> m_store;
    bool m_saving = false;
    bool m_saved = false;
};

} // namespace kelvara::core
