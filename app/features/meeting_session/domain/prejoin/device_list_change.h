#pragma once

#include "models/devices/hardware_bloc_state.h"

#include <QList>
#include <QString>

namespace kelvara::room {

struct DeviceListChange {
    models::HardwareBlocState state;
    QString record; // the event-log text of the change
};

// A new listing of every device: the three lists replaced, and for each kind the selection kept
// while a device of its label is still there, else the first newly plugged-in device, else the
// first of the new list, else none.
[[nodiscard]] DeviceListChange applyDeviceList(const models::HardwareBlocState &state,
                                               const QList<platform::media::MediaDevice> &devices);

} // namespace kelvara::room
