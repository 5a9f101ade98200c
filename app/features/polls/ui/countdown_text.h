#pragma once

#include <QString>

namespace kelvara::polls {

// 90 -> "00:01:30"; hours are not limited to two digits.
[[nodiscard]] QString countdownText(int seconds);

} // namespace kelvara::polls
