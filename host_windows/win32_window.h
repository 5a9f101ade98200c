#pragma once

#include <windows.h>

#include <string>

namespace kelvara::host {

// A top-level window of the host class, DPI-scaled and themed, whose one child fills its
// client area. Subclasses extend the message handler and the creation and destruction steps.
class Win32Window {
public:
    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window &) = delete;
    Win32Window &operator=(const Win32Window &) = delete;

    // Origin and size in logical pixels, scaled by the DPI of the monitor nearest the origin.
    // The window is made hidden: whoever draws into it shows it.
    bool create(const std::wstring &title, POINT origin, SIZE size);
    void destroy();
    void setQuitOnClose(bool quitOnClose) { m_quitOnClose = quitOnClose; }
    void setChildContent(HWND content);
    [[nodiscard]] RECT clientRect() const;
    [[nodiscard]] HWND handle() const { return m_window; }

protected:
    virtual LRESULT messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    virtual bool onCreate() { return true; }
    virtual void onDestroy() {}

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam);

    bool m_quitOnClose = false;
    HWND m_window = nullptr;
    HWND m_child = nullptr;
};

} // namespace kelvara::host
