#pragma once

#include <cstddef>
#include <cstdint>

namespace kelvara::host {

// One class for every host window: a second start finds the running one by it alone.
inline constexpr wchar_t kWindowClassName[] = L"KelvaraHostWindow";
inline constexpr wchar_t kWindowTitle[] = L"Kelvara";
// One per user session, taken before the search, so that two starts at once cannot both run.
inline constexpr wchar_t kInstanceMutexName[] = L"Local\\Kelvara.kelvara_client.instance";
// WM_COPYDATA's dwData for a forwarded command line; anything else is refused.
inline constexpr std::uintptr_t kCommandLineTag = 0x4b4c5643; // "KLVC"
inline constexpr std::size_t kMaxCommandLineBytes = std::size_t{64} * 1024;

} // namespace kelvara::host
