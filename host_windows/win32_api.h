#pragma once

// What the host needs of Windows beyond mingw-w64's headers.
#include <windows.h>

namespace kelvara::host {

// Dark title bar (Windows 10 20H1 and later).
inline constexpr DWORD kDwmUseImmersiveDarkMode = 20;

} // namespace kelvara::host
