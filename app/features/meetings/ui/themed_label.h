#pragma once

#include "ui_kit/controls/kit_label.h"

namespace kelvara::meetings {

// A label in the theme's primary text colour, or its secondary one.
[[nodiscard]] ui::KitLabel *themedLabel(ui::KitLabel::StyleOf style, bool secondary);

} // namespace kelvara::meetings
