#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace kelvara::composition {

// Asks before the main window closes: its close request, or a back request on the home,
// shows the exit question; "Quit" closes the window, anything else keeps it open.
class ExitGuard final : public QObject {
    Q_OBJECT
public:
    // Install after every other close handler of the window, so the question comes first.
    explicit ExitGuard(QWidget &window);

    // Shows the question unless it is shown already.
    void confirmExitApp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    bool m_asking = false;
    bool m_confirmed = false;
};

} // namespace kelvara::composition
