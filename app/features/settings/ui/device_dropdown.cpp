/*
 * Makes a drop-down for one kind of device, with member pointers in the parts naming the list and
 * the selection to read from the hardware state. State changes flow into the items and value; a
 * user's pick flows out through choose.
 */
#include "features/settings/ui/device_dropdown.h"

#include "ui_kit/controls/lists/dropdowns.h"

namespace kelvara::settings {
namespace {

// The device id is the item's value, so a pick can be matched back to its device even when two
// share a label.
std::vector<ui::DropdownItem> itemsOf(const QList<MediaDevice> &devices)
{
    std::vector<ui::DropdownItem> items;
    for (const MediaDevice &device : devices)
        items.push_back({.value = device.deviceId, .label = device.label});
    return items;
}

} // namespace

ui::AppDropdown *makeDeviceDropdown(HardwareHolder *hardware, DeviceDropdownParts parts)
{
    auto *dropdown = new ui::AppDropdown({}, {},
                                         {.label = parts.label,
                                          .hint = parts.emptyHint,
                                          .look = ui::AppDropdown::Look::settings,
                                          .leadingAsset = parts.iconAsset});
    if (!hardware)
        return dropdown;
    // The device is looked up in the state at the time of the pick. If it has been unplugged
    // since, no id matches and choose is not called.
    dropdown->setOnChanged([hardware, parts](const QVariant &value) {
        const models::HardwareBlocState &state = hardware->state();
        for (const MediaDevice &device : state.*parts.devices)
            if (device.deviceId == value.toString()) {
                const auto &selected = state.*parts.selected;
                parts.choose(device, selected && selected->deviceId == device.deviceId);
                return;
            }
    });
    hardware->watch(dropdown, [dropdown, parts](const models::HardwareBlocState &state) {
        // Items go in before the value, so the selected id refers to the new list. No selection
        // gives an invalid QVariant.
        dropdown->setItems(itemsOf(state.*parts.devices));
        const auto &selected = state.*parts.selected;
        dropdown->setValue(selected ? QVariant(selected->deviceId) : QVariant());
    });
    return dropdown;
}

} // namespace kelvara::settings
