#pragma once

#include "base/values/fields.h"

namespace kelvara::models {

// The application state: one shape without fields, all its values equal.
struct AppState {};
KELVARA_FIELDS(AppState);

} // namespace kelvara::models
