#pragma once

#include "base/time/delay_timer.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

class QWindow;

namespace kelvara::room {

// Hides the meeting's bars after a quiet pointer: the pointer entering the window, and every
// press or hover movement over it, restarts the wait and shows hidden bars. When the wait is over
// while a dialog or a menu is open, or auto-hide is off, it waits again.
class ControlsAutoHide final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kQuietTime{5};

    struct Hooks {
        std::function<bool()> controlsVisible;
        std::function<void(bool visible)> setControlsVisible;
        std::function<bool()> autoHideOn;
    };

    explicit ControlsAutoHide(Hooks hooks, QObject *parent = nullptr);

    // Watches the pointer over this window from now on.
    void watch(QWindow *window);
    void restart();
    void stop();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onQuiet();

    Hooks m_hooks;
    DelayTimer m_timer;
    QPointer<QWindow> m_window;
};

// A modal dialog or a pop-up (menu, dropdown) is open over the application, or one of the
// kit's in-window overlays (modal frame, popup, anchored card) is shown in this window.
[[nodiscard]] bool isDialogOpen(const QWindow *window);

} // namespace kelvara::room
