#pragma once

#include "features/settings/ui/settings_services.h"

#include <functional>

namespace kelvara::ui {
class AppDropdown;
}

namespace kelvara::settings {

using platform::media::MediaDevice;

struct DeviceDropdownParts {
    QString label;
    QString iconAsset;
    QString emptyHint; // shown while the list is empty
    QList<MediaDevice> models::HardwareBlocState::*devices;
    std::optional<MediaDevice> models::HardwareBlocState::*selected;
    // The chosen device, and whether it is the one already selected.
    std::function<void(const MediaDevice &, bool alreadySelected)> choose;
};

// A settings drop-down over one kind of device that follows every devices state; without a
// holder it lists nothing.
ui::AppDropdown *makeDeviceDropdown(HardwareHolder *hardware, DeviceDropdownParts parts);

} // namespace kelvara::settings
