#pragma once

#include "composition/wiring_app_session.h"
#include "core/settings/app_config_state.h"

#include <QObject>

namespace kelvara::composition {

// Starts what belongs to the user's sign-in when a home shell mounts; `shell` bounds the
// subscriptions.
void startHomeShell(QObject *shell, AppSession &session, const core::AppConfigState &settings);

} // namespace kelvara::composition
