#pragma once

#include "core/settings/app_config_cubit.h"
#include "protocol/event_log/event_log_sink.h"

#include <optional>

namespace kelvara::auth {

// Records whether the user accepted the current terms of use (a toggle without a value);
// the settings are persisted from now on and the change is logged.
void setTermsOfUseAccepted(core::AppConfigCubit &settings, protocol::EventLogSink &log,
                           std::optional<bool> accepted = std::nullopt);

} // namespace kelvara::auth
