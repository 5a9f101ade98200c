#pragma once

#include <windows.h>

namespace kelvara::host {

// The title bar follows the system's app theme; without the setting it stays as it is.
void applyWindowTheme(HWND window);

} // namespace kelvara::host
