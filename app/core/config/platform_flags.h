#pragma once

#include <optional>

namespace kelvara::core {

// The layout families some screens differ by. Kelvara runs everywhere as its Windows build:
// every answer is false, on Linux too, unless a developer asks for the handset meeting.
struct PlatformFlags {
    bool isCompactPlatform = false;      // phone and tablet layouts: pages, sheets, snack bars
    bool isOtherDesktopPlatform = false; // a desktop other than Windows
    bool isPhonePlatform = false;        // phone-only texts, no audio-output choice
    bool handsetPlatformFlag = false;    // the handset meeting page, bottom-sheet modals
};

// The environment variable that turns the handset meeting on ("handset"), as tools/run's
// "--form handset" sets it.
inline constexpr const char *kFormVariable = "KELVARA_FORM";

// Computed on the first call and the same for the process afterwards.
[[nodiscard]] const PlatformFlags &platformFlags();

// Tests reach the other branches: the given flags stand until cleared with nullopt.
void overridePlatformFlags(std::optional<PlatformFlags> flags);

} // namespace kelvara::core
