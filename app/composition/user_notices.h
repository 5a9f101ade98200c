#pragma once

#include "core/locator/service_locator.h"

namespace kelvara::platform {
class FallbackSecureStore;
}

namespace kelvara::composition {

// Once a settings file cannot be written, the user is told once that settings will not be
// kept past this run.
void tellWhenSettingsAreNotKept(core::ServiceLocator &locator);

// Once the keychain cannot be reached, the user is told once that the next start asks for
// signing in again.
void tellWhenKeychainIsMissing(platform::FallbackSecureStore &store, core::ServiceLocator &locator);

} // namespace kelvara::composition
