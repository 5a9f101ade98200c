#pragma once

#include <QtGlobal>

#include <xcb/xcb.h>

#include <optional>

// Closes a program's top-level window the way a window manager does, with WM_DELETE_WINDOW,
// so the program sees a real close event. Needs an X server (DISPLAY).
class X11WindowCloser final {
public:
    X11WindowCloser();
    ~X11WindowCloser();
    X11WindowCloser(const X11WindowCloser &) = delete;
    X11WindowCloser &operator=(const X11WindowCloser &) = delete;

    [[nodiscard]] bool connected() const { return m_connection != nullptr; }
    // A mapped top-level window of the process, when it has one.
    [[nodiscard]] std::optional<xcb_window_t> shownWindowOf(qint64 pid) const;
    void close(xcb_window_t window) const;

private:
    [[nodiscard]] xcb_atom_t atom(const char *name) const;
    [[nodiscard]] std::optional<quint32> pidOf(xcb_window_t window) const;
    [[nodiscard]] bool isMapped(xcb_window_t window) const;

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
};
