#pragma once

#include <QString>

namespace kelvara::models {

// A fresh random version-4 UUID from the system's secure random source, lower case,
// 8-4-4-4-12 ("xxxxxxxx-xxxx-4xxx-[89ab]xxx-xxxxxxxxxxxx").
[[nodiscard]] QString newUuidV4();

} // namespace kelvara::models
