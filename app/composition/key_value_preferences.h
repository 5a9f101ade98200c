#pragma once

#include "core/storage/json_box.h"

#include <memory>

namespace kelvara::composition {

// The preferences store loaded once at start ("preferences.json" in the application-data
// folder); the key-value cache reads and writes through it.
struct KeyValuePreferences {
    std::shared_ptr<core::JsonBox> box;
};

} // namespace kelvara::composition
