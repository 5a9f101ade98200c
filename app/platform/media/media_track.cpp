#include "platform/media/media_track.h"

#include <QPointer>

#include <utility>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

MediaTrack::MediaTrack(TrackSource source, QObject *parent)
    : QObject(parent)
    , m_source(source)
{
    if (kindOf(source) == TrackKind::Video)
        m_frames = std::make_shared<VideoFrameSource>();
}

MediaTrack::MediaTrack(TrackSource source, std::shared_ptr<VideoFrameSource> frames,
                       QObject *parent)
    : QObject(parent)
    , m_source(source)
    , m_frames(std::move(frames))
{
}

void MediaTrack::markMuted(bool muted)
{
    if (m_muted == muted)
        return;
    m_muted = muted;
    Q_EMIT mutedChanged(muted);
}

LocalTrack::LocalTrack(TrackSource source, CaptureOptions options, QObject *parent)
    : MediaTrack(source, parent)
    , m_options(std::move(options))
{
}

QString LocalTrack::deviceId() const
{
    return std::visit(
        [](const auto &options) -> QString {
            using Options = std::decay_t<decltype(options)>;
            if constexpr (std::is_same_v<Options, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<Options, ScreenShareCaptureOptions>)
                return options.sourceId;
            else
                return options.deviceId;
        },
        m_options);
}

CaptureOptions withDevice(CaptureOptions options, const QString &deviceId)
{
    std::visit(
        [&](auto &value) {
            using Options = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Options, ScreenShareCaptureOptions>)
                value.sourceId = deviceId;
            else if constexpr (!std::is_same_v<Options, std::monostate>)
                value.deviceId = deviceId;
        },
        options);
    return options;
}

QCoro::Task<MediaResult> LocalTrack::setMuted(bool muted)
{
    if (isStopped())
        co_return mediaFailure(MediaError::Code::Closed, u"The track was stopped"_s);
    markMuted(muted);
    co_return mediaOk();
}

QCoro::Task<MediaResult> LocalTrack::switchDevice(QString deviceId)
{
    if (!m_stopped && m_deviceExists && !m_deviceExists(deviceId))
        co_return mediaFailure(MediaError::Code::DeviceUnavailable, u"No device "_s + deviceId);
    auto switching = switchCaptureOptions(withDevice(captureOptions(), deviceId));
    co_return co_await switching;
}

QCoro::Task<MediaResult> LocalTrack::switchCameraPosition(CameraPosition position)
{
    if (isStopped())
        co_return mediaFailure(MediaError::Code::Closed, u"The track was stopped"_s);
    auto options = captureOptions();
    auto *camera = std::get_if<CameraCaptureOptions>(&options);
    if (!camera)
        co_return mediaFailure(MediaError::Code::InvalidArgument, u"Not a camera track"_s);
    // Desktop cameras have no position to switch between: the device stays.
    camera->position = position;
    setCaptureOptions(std::move(options));
    co_return mediaOk();
}

QCoro::Task<MediaResult> LocalTrack::restartCameraTrack(CameraCaptureOptions options)
{
    const auto *current = std::get_if<CameraCaptureOptions>(&m_options);
    if (m_stopped || !current)
        co_return mediaFailure(MediaError::Code::InvalidArgument, u"could not restart track"_s);
    if (m_switching)
        co_return mediaFailure(MediaError::Code::InvalidArgument,
                               u"Another device switch is running"_s);
    options.deviceId = current->deviceId;
    options.processor = current->processor;
    CaptureOptions previous = std::exchange(m_options, options);
    if (!m_retuneSend)
        co_return mediaOk();
    QPointer<LocalTrack> self(this);
    m_switching = true;
    const auto retuned = co_await m_retuneSend(options.resolution, options.encoding);
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The track is gone"_s);
    m_switching = false;
    if (!retuned)
        m_options = std::move(previous);
    co_return retuned;
}

QCoro::Task<MediaResult> LocalTrack::switchCaptureOptions(CaptureOptions options)
{
    if (m_stopped)
        co_return mediaFailure(MediaError::Code::Closed, u"The track was stopped"_s);
    if (m_switching)
        co_return mediaFailure(MediaError::Code::InvalidArgument,
                               u"Another device switch is running"_s);
    CaptureOptions previous = std::exchange(m_options, std::move(options));
    const QString description = captureDescription();
    if (!m_replaceSource || description.isEmpty())
        co_return mediaOk();
    QPointer<LocalTrack> self(this);
    m_switching = true;
    const auto replaced = co_await m_replaceSource(description);
    if (!self)
        co_return mediaFailure(MediaError::Code::Closed, u"The track is gone"_s);
    m_switching = false;
    if (!replaced)
        m_options = std::move(previous);
    co_return replaced;
}

void LocalTrack::markStopped()
{
    if (m_stopped)
        return;
    m_stopped = true;
    Q_EMIT stopped();
}

} // namespace kelvara::platform::media
