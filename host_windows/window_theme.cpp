#include "window_theme.h"

#include "host_trace.h"
#include "win32_api.h"

#include <dwmapi.h>

namespace kelvara::host {

void applyWindowTheme(HWND window)
{
    DWORD light = 0;
    DWORD size = sizeof light;
    if (RegGetValueW(
            HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS)
        return;
    const BOOL dark = light == 0 ? TRUE : FALSE;
    static const auto setAttribute =
        systemFunction<decltype(&DwmSetWindowAttribute)>(L"dwmapi.dll", "DwmSetWindowAttribute");
    if (!setAttribute)
        return;
    setAttribute(window, kDwmUseImmersiveDarkMode, &dark, sizeof dark);
    // Wine's DWM answers S_OK and draws nothing: the tests read what was set here.
    hostLog(dark ? "dark_mode on" : "dark_mode off");
}

} // namespace kelvara::host
