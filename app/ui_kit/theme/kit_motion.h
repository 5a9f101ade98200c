#pragma once

namespace kelvara::ui {

// The kit's animations switch. On unless turned off, by setKitAnimations or by
// KELVARA_ANIMATIONS=off at start; off, the screens that follow it jump to where an
// animation would end.
[[nodiscard]] bool kitAnimationsOn();
void setKitAnimations(bool on);

} // namespace kelvara::ui
