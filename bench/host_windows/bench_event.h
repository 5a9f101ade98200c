#pragma once

#include <windows.h>

#include <cstdlib>

namespace kelvara::bench {

// The moment a measured program reached its mark, told to the benchmark by the named event in
// KELVARA_BENCH_EVENT: cheaper and sharper than watching from outside.
inline constexpr wchar_t kBenchEventVariable[] = L"KELVARA_BENCH_EVENT";

inline void signalBenchEvent()
{
    const wchar_t *name = _wgetenv(kBenchEventVariable);
    if (!name || !*name)
        return;
    if (HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name)) {
        SetEvent(event);
        CloseHandle(event);
    }
}

} // namespace kelvara::bench
