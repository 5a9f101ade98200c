#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>

struct xcb_connection_t;

namespace kelvara::testing {

// A titled top-level X11 window filled with one colour, on a connection of its own (not Qt's):
// what a screen-share test lists, shows and captures. Needs an X display (Xvfb); `isOpen` is
// false without one. The window goes with the object, or earlier by `close`.
class X11TestWindow {
public:
    X11TestWindow(const QString &title, QColor colour, QRect geometry = {0, 0, 320, 240});
    ~X11TestWindow();
    X11TestWindow(const X11TestWindow &) = delete;
    X11TestWindow &operator=(const X11TestWindow &) = delete;

    [[nodiscard]] bool isOpen() const { return m_window != 0; }
    // The capture source id the engine lists it under.
    [[nodiscard]] QString sourceId() const;
    void setColour(QColor colour);
    void close();

private:
    xcb_connection_t *m_connection = nullptr;
    uint32_t m_window = 0;
};

} // namespace kelvara::testing
