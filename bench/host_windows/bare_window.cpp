// The baseline of a start: a hidden top-level window and its message loop, nothing more.
#include "bench_event.h"

namespace {

// Closing ends the process in steps: DefWindowProcW answers WM_CLOSE by destroying the window,
// WM_DESTROY then posts the quit message, and GetMessageW returns 0 for it, which ends the loop in
// wWinMain.
LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"KelvaraBenchBareWindow";
    RegisterClassW(&windowClass);
    if (!CreateWindowExW(0, windowClass.lpszClassName, L"Kelvara", WS_OVERLAPPEDWINDOW, 10, 10,
                         1280, 720, nullptr, nullptr, instance, nullptr))
        return 1;
    // Signalled before the loop starts, so the mark covers registering the class and creating the
    // window, but no turn of the loop.
    kelvara::bench::signalBenchEvent();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}
