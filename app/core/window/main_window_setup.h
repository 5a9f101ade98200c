#pragma once

#include "core/window/window_geometry.h"

#include <QRect>

#include <optional>

class QScreen;
class QWidget;

namespace kelvara::core {

// Small enough for a 1366 x 768 screen with a task bar and a title bar.
inline constexpr QSize kMainWindowMinimumSize{800, 600};
// The restored size of a first run, within the screen.
inline constexpr QSize kMainWindowFirstSize{800, 800};
// The handset meeting's window: a phone's screen, never maximized.
inline constexpr QSize kHandsetWindowSize{390, 844};

// Sets up and shows the main window: the saved size (else 800 x 800, within the screen)
// centred on the screen under the pointer, minimum 800 x 600; then maximized when there is no
// layout or it was maximized or full screen, else placed at the saved position, kept on a
// visible screen. Under the handset flag the window is a phone's screen instead.
void setUpMainWindow(QWidget &window, const std::optional<WindowGeometry> &layout);

// The layout to save: the normal geometry (not the maximized or minimized one).
[[nodiscard]] WindowGeometry currentWindowGeometry(const QWidget &window);

// `frame` moved (and shrunk if need be) so that it lies on a screen of `available` (the
// screens' available areas); unchanged when it is mostly visible already.
[[nodiscard]] QRect keptOnScreen(QRect frame, const QList<QRect> &available);

// Restores a minimized window and brings it to the front (a deep link arrived).
void showWindow(QWidget &window);

} // namespace kelvara::core
