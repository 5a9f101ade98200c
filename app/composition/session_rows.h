#pragma once

#include "composition/registrar.h"
#include "composition/wiring_app_session.h"

#include <memory>

namespace kelvara::composition {

// The rows over the sign-in service, the call wrapper and the profile, in their order and
// kinds. They need the loaded configuration, so they are made once the session is built;
// each singleton shares the session's object and keeps the session alive.
void registerSessionRows(Registrar &registrar, const std::shared_ptr<AppSession> &session);

} // namespace kelvara::composition
