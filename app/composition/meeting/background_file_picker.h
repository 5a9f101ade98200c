#pragma once

#include "features/meeting_session/state/devices/virtual_background_bloc.h"

namespace kelvara::composition {

// The desktop file dialog for one background picture ("png", "jpg", "jpeg"), over the active
// window; it does not block the event loop while open.
room::BackgroundFilePicker backgroundFileDialog();

} // namespace kelvara::composition
