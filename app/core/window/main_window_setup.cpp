#include "core/window/main_window_setup.h"

#include "core/config/platform_flags.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kelvara::core {
namespace {

QList<QRect> availableAreas()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

QScreen *screenUnderPointer()
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

QRect keptOnScreen(QRect frame, const QList<QRect> &available)
{
    if (available.isEmpty())
        return frame;
    // Mostly visible: at least half of it on one screen.
    for (const QRect &area : available) {
        const QRect seen = area.intersected(frame);
        if (qint64(seen.width()) * seen.height() * 2 >= qint64(frame.width()) * frame.height())
            return frame;
    }
    const QRect area = available.first();
    frame.setSize(frame.size().boundedTo(area.size()));
    frame.moveCenter(area.center());
    return frame;
}

void setUpMainWindow(QWidget &window, const std::optional<WindowGeometry> &layout)
{
    if (platformFlags().handsetPlatformFlag) {
        window.setMinimumSize(kHandsetWindowSize.boundedTo(kMainWindowMinimumSize));
        window.resize(kHandsetWindowSize);
        window.show();
        return;
    }
    window.setWindowState(window.windowState() &
                          ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
    const QScreen *screen = screenUnderPointer();
    QSize size = kMainWindowFirstSize;
    if (layout)
        size = layout->size.toSize();
    else if (screen) // a first run on a small screen
        size = size.boundedTo(screen->availableGeometry().size());
    size = size.expandedTo(kMainWindowMinimumSize);
    window.setMinimumSize(kMainWindowMinimumSize);
    window.resize(size);
    QRect frame(QPoint(0, 0), size);
    if (screen)
        frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());

    if (!layout || layout->lastIsFullScreen || layout->lastIsMaximized) {
        window.showMaximized();
    } else {
        const QRect saved(layout->position.toPoint(), size);
        window.move(keptOnScreen(saved, availableAreas()).topLeft());
        window.show();
    }
    window.raise();
    window.activateWindow();
}

WindowGeometry currentWindowGeometry(const QWidget &window)
{
    const bool filled = window.isMaximized() || window.isFullScreen();
    const bool normal = !filled && !window.isMinimized();
    const QRect rect = normal ? QRect(window.pos(), window.size()) : window.normalGeometry();
    return WindowGeometry{QSizeF(rect.size()), QPointF(rect.topLeft()), window.isFullScreen(),
                          window.isMaximized()};
}

void showWindow(QWidget &window)
{
    window.setWindowState((window.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace kelvara::core
