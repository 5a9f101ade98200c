#pragma once

#include "base/values/value_macros.h"

namespace kelvara {

// The two UI languages; every shown text exists in both.
enum class Language { ru, en };
KELVARA_ENUM(Language, ru, en);

} // namespace kelvara
