#pragma once

#include <optional>

namespace kelvara::core {

// The layout families some screens differ by. Kelvara runs everywhere as its Windows build:
// every answer is false, on Linux too.
struct PlatformFlags {
    bool isCompactPlatform = false;      // phone and tablet layouts: pages, sheets, snack bars
    bool isOtherDesktopPlatform = false; // a desktop other than Windows
    bool isPhonePlatform = false;        // phone-only texts, no audio-output choice
};

// Computed on the first call and the same for the process afterwards.
[[nodiscard]] const PlatformFlags &platformFlags();

// Tests reach the other branches: the given flags stand until cleared with nullopt.
void overridePlatformFlags(std::optional<PlatformFlags> flags);

} // namespace kelvara::core
