#pragma once

#include "composition/wiring_app_session.h"
#include "core/settings/app_config_state.h"

#include <QWidget>

namespace kelvara::composition {

// Starts what belongs to the user's sign-in when a home shell mounts; `shell` bounds the
// subscriptions. A failed load of the signed-in user is told over the shell, with a retry.
void startHomeShell(QWidget *shell, AppSession &session, const core::AppConfigState &settings);

} // namespace kelvara::composition
