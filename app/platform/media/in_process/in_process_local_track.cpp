#include "platform/media/in_process/in_process_local_track.h"

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

InProcessLocalTrack::InProcessLocalTrack(TrackSource source, CaptureOptions options,
                                         std::function<bool(const QString &)> deviceExists)
    : LocalTrack(source, std::move(options))
    , m_deviceExists(std::move(deviceExists))
{
}

QCoro::Task<MediaResult> InProcessLocalTrack::switchDevice(QString deviceId)
{
    if (isStopped())
        co_return mediaFailure(MediaError::Code::Closed, u"The track was stopped"_s);
    if (!m_deviceExists(deviceId))
        co_return mediaFailure(MediaError::Code::DeviceUnavailable, u"No device "_s + deviceId);
    co_return co_await switchCaptureOptions(withDevice(captureOptions(), deviceId));
}

void InProcessLocalTrack::stop()
{
    markStopped();
}

} // namespace kelvara::platform::media
