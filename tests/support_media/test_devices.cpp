/*
 * Keeps a list of devices for tests and hands the whole list to a callback after a change;
 * building it reports nothing, nor does unplugging an unknown id.
 */
#include "support_media/test_devices.h"

#include <algorithm>

namespace kelvara::platform::media {

TestDevices::TestDevices(QList<MediaDevice> devices, Changed changed)
    : m_devices(std::move(devices))
    , m_changed(std::move(changed))
{
}

void TestDevices::plug(const MediaDevice &device)
{
    auto sameKind = [&](const MediaDevice &d) { return d.kind == device.kind; };
    const auto same = std::ranges::find_if(m_devices, [&](const MediaDevice &d) {
        return sameKind(d) && d.deviceId == device.deviceId;
    });
    if (same != m_devices.end()) {
        *same = device;
    } else {
        // With two microphones and a camera, a third microphone finds its last fellow at reverse
        // position 1, and 3 - 1 = 2 puts it before the camera. A new kind goes to the end.
        const auto last = std::ranges::find_if(m_devices.rbegin(), m_devices.rend(), sameKind);
        m_devices.insert(last == m_devices.rend() ? m_devices.size() : m_devices.rend() - last,
                         device);
    }
    m_changed(m_devices);
}

void TestDevices::unplug(const QString &deviceId)
{
    if (m_devices.removeIf([&](const MediaDevice &d) { return d.deviceId == deviceId; }) > 0)
        m_changed(m_devices);
}

void TestDevices::replaceAll(QList<MediaDevice> devices)
{
    m_devices = std::move(devices);
    m_changed(m_devices);
}

} // namespace kelvara::platform::media
