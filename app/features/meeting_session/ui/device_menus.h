#pragma once

#include "base/state/state_holder.h"
#include "models/devices/hardware_bloc_event.h"
#include "models/devices/hardware_bloc_state.h"
#include "platform/media/media_device.h"

#include <QList>
#include <QVariant>

#include <functional>

class QWidget;

namespace kelvara::ui {
class PopupMenuPanel;
}

namespace kelvara::room {

using HardwareHolder = StateHolder<models::HardwareBlocState, models::HardwareBlocEvent>;

// One entry of a device menu; selected ones carry a check mark.
struct DeviceChoice {
    platform::media::MediaDevice device;
    bool selected = false;
    friend bool operator==(const DeviceChoice &, const DeviceChoice &) = default;
};

[[nodiscard]] QList<DeviceChoice>
choicesOf(const QList<platform::media::MediaDevice> &devices,
          const std::optional<platform::media::MediaDevice> &selected);

// A chevron (after an icon when given) that opens a menu of devices above itself; chosen gets
// the entry's index.
[[nodiscard]] ui::PopupMenuPanel *makeDeviceMenu(const QString &name,
                                                 std::function<void(const QVariant &)> chosen,
                                                 QWidget *parent,
                                                 const std::optional<QString> &icon = {});
// The menu lists the choices in order; without any, its chevron is off.
void showDeviceChoices(ui::PopupMenuPanel *menu, const QList<DeviceChoice> &choices);

// A chosen device becomes the selection of each kind it is listed under.
void selectMediaDevice(HardwareHolder &hardware, const models::HardwareBlocState &devices,
                       const platform::media::MediaDevice &device);

} // namespace kelvara::room
