#include "platform/media/media_device.h"

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

QString toText(const MediaDevice &device)
{
    return u"MediaDevice(deviceId: "_s + device.deviceId + u", label: "_s + device.label +
           u", kind: "_s + device.kind + u", groupId: "_s + device.groupId + u')';
}

} // namespace kelvara::platform::media
