#pragma once

#include "base/values/value_macros.h"

namespace kelvara {

// The value of results that carry none. Our own type rather than std::monostate: QCoro keeps
// a task's result in a variant whose first slot is a monostate meaning "no result yet", so a
// co_returned monostate would land there and be lost.
struct Unit {};
KELVARA_FIELDS(Unit);

} // namespace kelvara
