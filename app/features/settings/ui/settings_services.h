#pragma once

#include "base/state/state_holder.h"
#include "core/settings/app_config_cubit.h"
#include "models/devices/hardware_bloc_event.h"
#include "models/devices/hardware_bloc_state.h"

#include <QString>

#include <functional>

class QWidget;

namespace kelvara::settings {

using HardwareHolder = StateHolder<models::HardwareBlocState, models::HardwareBlocEvent>;

// The shipped documents the information page and the terms dialog open.
enum class SettingsDocument { confidentiality, termsOfUse };

// What the settings window and its pages need from the rest of the program.
struct SettingsServices {
    core::AppConfigCubit *settings = nullptr;
    HardwareHolder *hardware = nullptr; // none: empty device lists
    // The log export of the "Get" button; none: the button is disabled.
    std::function<void(QWidget *from)> exportLogs{};
    std::function<void(QWidget *from, SettingsDocument document)> openDocument{};
    // In a meeting: restarts its local camera tracks at the chosen quality; none elsewhere.
    std::function<void(core::VideoOutputQuality quality)> applyQualityInMeeting{};
    // In a meeting: its traffic saving, and whether it is in a room at the moment.
    std::function<void()> toggleSaveTraffic{};
    std::function<bool()> meetingHoldsRoom{};
    bool otherDesktopPlatform = false;
};

} // namespace kelvara::settings
