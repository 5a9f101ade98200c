#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace kelvara::composition {

// Asks before the main window closes: its close request, or a back request on the home,
// shows the exit question; "Quit" closes the window, anything else keeps it open.
class ExitGuard final : public QObject {
    Q_OBJECT
public:
    // Install after every other close handler of the window, so the question comes first.
    // asks: whether closing the window asks first (on the home shell); elsewhere it quits.
    ExitGuard(QWidget &window, std::function<bool()> asks);

    // Shows the question unless it is shown already.
    void confirmExitApp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    std::function<bool()> m_asks;
    bool m_asking = false;
    bool m_confirmed = false;
};

} // namespace kelvara::composition
