#pragma once

#include "base/state/state_holder.h"
#include "core/holders/notification_values.h"
#include "core/settings/app_config_cubit.h"
#include "models/devices/hardware_bloc_event.h"
#include "models/devices/hardware_bloc_state.h"
#include "models/room/room_prepare_values.h"
#include "platform/media/media_track.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace kelvara::settings {

using HardwareHolder = StateHolder<models::HardwareBlocState, models::HardwareBlocEvent>;
using VirtualBackgroundHolder =
    StateHolder<models::VirtualBackgroundState, models::VirtualBackgroundEvent,
                models::VirtualBackgroundEffect>;
using VirtualBgPreviewHolder =
    StateHolder<models::VirtualBgPreviewState, models::VirtualBgPreviewEvent>;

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
    // The virtual-background page: the holder of the choice (none: nothing to choose), a new
    // preview camera's holder, whether the user is a guest (who adds none: told at once and at
    // every change while the receiver lives), the system's camera settings, the notices, and in
    // a meeting its own camera while it is on.
    std::shared_ptr<VirtualBackgroundHolder> backgrounds{};
    std::function<std::shared_ptr<VirtualBgPreviewHolder>()> makePreview{};
    std::function<void(QObject *receiver, std::function<void(bool guest)> onGuest)> followGuest{};
    std::function<void()> openCameraPrivacySettings{};
    std::function<void(core::AddNotification banner)> showBanner{};
    std::function<std::shared_ptr<platform::media::MediaTrack>()> meetingCamera{};
};

} // namespace kelvara::settings
