#pragma once

#include "base/state/state_holder.h"
#include "core/settings/app_config_state.h"

namespace kelvara::core {

// What the screens read and change the settings through: AppConfigCubit, a fixed one in tests.
using AppConfigHolder = StateHolder<AppConfigState, NoEvent>;

} // namespace kelvara::core
