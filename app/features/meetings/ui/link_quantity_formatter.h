#pragma once

#include "ui_kit/text/input_formatters.h"

namespace kelvara::meetings {

// A links quantity field's filter: digits only, then a whole number up to 100.
[[nodiscard]] ui::InputFormatter linkQuantityFormatter();

} // namespace kelvara::meetings
