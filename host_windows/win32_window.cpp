#include "win32_window.h"

#include "host_names.h"
#include "win32_api.h"
#include "window_theme.h"

#include <shellscalingapi.h>

namespace kelvara::host {
namespace {

constexpr int kIconResource = 101;

int g_liveWindows = 0;
bool g_classRegistered = false;

void registerWindowClass(WNDPROC procedure)
{
    if (g_classRegistered)
        return;
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(kIconResource));
    windowClass.lpszClassName = kWindowClassName;
    g_classRegistered = RegisterClassW(&windowClass) != 0;
}

void unregisterWindowClassWhenLast()
{
    if (g_liveWindows == 0 && g_classRegistered) {
        UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
        g_classRegistered = false;
    }
}

UINT dpiNearest(POINT point)
{
    static const auto dpiForMonitor =
        systemFunction<decltype(&GetDpiForMonitor)>(L"shcore.dll", "GetDpiForMonitor");
    UINT dpiX = USER_DEFAULT_SCREEN_DPI;
    UINT dpiY = USER_DEFAULT_SCREEN_DPI;
    if (!dpiForMonitor || FAILED(dpiForMonitor(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST),
                                               MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        return USER_DEFAULT_SCREEN_DPI;
    return dpiX;
}

// Truncated to whole pixels: at 144 DPI (10, 10) is (15, 15).
int scaled(LONG logical, UINT dpi)
{
    return static_cast<int>(static_cast<double>(logical) * dpi / USER_DEFAULT_SCREEN_DPI);
}

// Windows 10 1607 has it; older systems go on without it.
void enableNonClientDpiScaling(HWND window)
{
    if (const auto enable =
            systemFunction<BOOL(WINAPI *)(HWND)>(L"User32.dll", "EnableNonClientDpiScaling"))
        enable(window);
}

} // namespace

Win32Window::Win32Window()
{
    ++g_liveWindows;
}

Win32Window::~Win32Window()
{
    --g_liveWindows;
    destroy();
}

bool Win32Window::create(const std::wstring &title, POINT origin, SIZE size)
{
    destroy();
    registerWindowClass(windowProcedure);
    const UINT dpi = dpiNearest(origin);
    HWND window =
        CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                        scaled(origin.x, dpi), scaled(origin.y, dpi), scaled(size.cx, dpi),
                        scaled(size.cy, dpi), nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!window)
        return false;
    applyWindowTheme(window);
    return onCreate();
}

void Win32Window::destroy()
{
    onDestroy();
    if (m_window) {
        DestroyWindow(m_window);
        m_window = nullptr;
    }
    unregisterWindowClassWhenLast();
}

void Win32Window::setChildContent(HWND content)
{
    m_child = content;
    SetParent(content, m_window);
    const RECT client = clientRect();
    MoveWindow(content, client.left, client.top, client.right - client.left,
               client.bottom - client.top, TRUE);
    SetFocus(content);
}

RECT Win32Window::clientRect() const
{
    RECT client{};
    GetClientRect(m_window, &client);
    return client;
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        const auto *create = pointerFrom<const CREATESTRUCTW>(lparam);
        auto *self = static_cast<Win32Window *>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        enableNonClientDpiScaling(window);
        self->m_window = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    if (auto *self = pointerFrom<Win32Window>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->messageHandler(window, message, wparam, lparam);
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::messageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_DESTROY:
        m_window = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0); // no handler for what follows
        onDestroy();
        unregisterWindowClassWhenLast();
        if (m_quitOnClose)
            PostQuitMessage(0);
        return 0;
    case WM_DPICHANGED: {
        const auto *suggested = pointerFrom<const RECT>(lparam);
        if (!suggested) // only the system sends it with a rectangle
            return 0;
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        if (m_child) {
            const RECT client = clientRect();
            MoveWindow(m_child, client.left, client.top, client.right - client.left,
                       client.bottom - client.top, TRUE);
        }
        return 0;
    case WM_ACTIVATE:
        if (m_child)
            SetFocus(m_child);
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        applyWindowTheme(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

} // namespace kelvara::host
