#pragma once

#include "core/locator/service_locator.h"
#include "models/support/feature_flags.h"

#include <memory>

namespace kelvara::composition {

// The feature switches the support server hands out; none (every feature on) before the
// configuration that names the server is loaded.
[[nodiscard]] inline std::shared_ptr<models::FeatureFlagsHolder>
featureFlagsOf(core::ServiceLocator &locator)
{
    return locator.isRegistered<models::FeatureFlagsHolder>()
               ? locator.locate<models::FeatureFlagsHolder>()
               : nullptr;
}

} // namespace kelvara::composition
