#pragma once

// What the host needs of Windows beyond mingw-w64's headers.
#include <windows.h>

namespace kelvara::host {

// Dark title bar (Windows 10 20H1 and later).
inline constexpr DWORD kDwmUseImmersiveDarkMode = 20;

// Messages and window data carry pointers as integers.
template <typename T> T *pointerFrom(LONG_PTR value)
{
    return reinterpret_cast<T *>(value); // NOLINT(performance-no-int-to-ptr)
}

// Looked up when first needed, so that a second start, which only hands its command line over,
// loads no more than it uses; null when the system lacks it.
template <typename Function> Function systemFunction(const wchar_t *module, const char *name)
{
    HMODULE loaded = GetModuleHandleW(module);
    if (!loaded)
        loaded = LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!loaded)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(loaded, name)));
}

} // namespace kelvara::host
