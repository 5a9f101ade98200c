#pragma once

#include "core/locator/service_locator.h"
#include "features/settings/ui/settings_services.h"

#include <functional>
#include <memory>

class QWidget;

namespace kelvara::room {
class MeetingRoomBloc;
}

namespace kelvara::composition {

// The settings as a meeting offers them: a new quality restarts its cameras (a failure told
// over context's window), an audio output goes to the devices only while it is in a room, and
// traffic saving is the meeting's own.
[[nodiscard]] settings::SettingsServices
meetingSettingsServices(core::ServiceLocator &locator, core::AppConfigCubit &settings,
                        settings::HardwareHolder *hardware,
                        const std::shared_ptr<room::MeetingRoomBloc> &meeting,
                        std::function<void()> toggleSaveTraffic, QWidget *context);

} // namespace kelvara::composition
