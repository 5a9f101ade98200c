#pragma once

#include "platform/media/media_device.h"

#include <QList>

#include <functional>

namespace kelvara::platform::media {

// The devices of an engine on test sources, plugged and unplugged as a person would: every
// change hands the whole new list on, as the system's device changes do.
class TestDevices {
public:
    using Changed = std::function<void(const QList<MediaDevice> &devices)>;
    TestDevices(QList<MediaDevice> devices, Changed changed);

    [[nodiscard]] const QList<MediaDevice> &list() const { return m_devices; }
    // Comes after the devices of its kind; a device of that kind and id is replaced.
    void plug(const MediaDevice &device);
    // Nothing changes when no device has the id.
    void unplug(const QString &deviceId);
    void replaceAll(QList<MediaDevice> devices);

private:
    QList<MediaDevice> m_devices;
    Changed m_changed;
};

} // namespace kelvara::platform::media
