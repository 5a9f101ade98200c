#pragma once

#include "grpc/backend_state.h"
#include "marketplace/sign_in_services.h"

namespace kelvara::backend {

// The users the sign-in services signed in (guests and marketplace accounts),
// as the room, history, chat and poll services see them. `services` must
// outlive the lookup.
OutsideIdentityLookup signedInIdentities(const SignInServices &services);

} // namespace kelvara::backend
