#pragma once

#include "core/locator/service_locator.h"
#include "core/settings/app_config_enums.h"

#include <functional>
#include <memory>

class QWidget;

namespace kelvara::room {
class MeetingRoomBloc;
}

namespace kelvara::composition {

// What the settings window opened in a meeting runs once a new output quality is chosen: the
// meeting's camera tracks restart at it; a failure is told over context's window, and the
// tracks that could restart keep the new quality.
[[nodiscard]] std::function<void(core::VideoOutputQuality)>
liveQualityChange(core::ServiceLocator &locator,
                  const std::shared_ptr<room::MeetingRoomBloc> &meeting, QWidget *context);

} // namespace kelvara::composition
