#pragma once

#include "core/locator/service_locator.h"

#include <memory>

namespace kelvara {

// The registered service, or none where this run registers no such row.
template <class T> std::shared_ptr<T> locateIfThere(core::ServiceLocator &locator)
{
    return locator.isRegistered<T>() ? locator.locate<T>() : nullptr;
}

} // namespace kelvara
