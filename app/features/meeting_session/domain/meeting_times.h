#pragma once

#include <QString>

#include <chrono>

namespace kelvara::room {

enum class HoursShown { always, fromOneHour };

// How long something has run, as the meeting's clocks show it: "HH:MM:SS" (hours not wrapped
// at 24), or "MM:SS" under an hour when hours are shown only from one hour on. A start in the
// future (a clock ahead of the server) reads zero.
[[nodiscard]] QString formatElapsed(std::chrono::microseconds elapsed, HoursShown hours);

// A remaining time as "HH:MM:SS", never below zero.
[[nodiscard]] QString formatCountdown(std::chrono::seconds remaining);

} // namespace kelvara::room
