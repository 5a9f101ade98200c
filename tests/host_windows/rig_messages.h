#pragma once

#include <windows.h>

namespace kelvara::rig {

// Requests the driver posts to the fake engine through the host window.
// wparam: how long to stop answering, in milliseconds.
inline constexpr UINT kHangMessage = WM_APP + 0x41;
// A DPI change as the system sends it on a monitor move: wparam (left, top), lparam (width,
// height), each a pair of 16-bit halves.
inline constexpr UINT kSyntheticDpiChange = WM_APP + 0x42;
// Takes the focus from the view, so that giving it back shows.
inline constexpr UINT kClearFocus = WM_APP + 0x43;

inline constexpr wchar_t kEngineTraceVariable[] = L"KELVARA_FAKE_ENGINE_TRACE";
// "fail_create" or "other_version"; anything else behaves.
inline constexpr wchar_t kEngineModeVariable[] = L"KELVARA_FAKE_ENGINE_MODE";

} // namespace kelvara::rig
