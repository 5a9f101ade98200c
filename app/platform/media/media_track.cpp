#include "platform/media/media_track.h"

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

MediaTrack::MediaTrack(TrackSource source, QObject *parent)
    : QObject(parent)
    , m_source(source)
{
    if (kindOf(source) == TrackKind::Video)
        m_frames = std::make_shared<VideoFrameSource>();
}

MediaTrack::MediaTrack(TrackSource source, std::shared_ptr<VideoFrameSource> frames, QObject *parent)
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

std::optional<MediaError> LocalTrack::switchRefusal() const
{
    if (m_stopped)
        return MediaError{MediaError::Code::Closed, u"The track was stopped"_s};
    if (!sid().isEmpty())
        return MediaError{MediaError::Code::InvalidArgument,
                          u"A published track keeps its device: unpublish it first"_s};
    return std::nullopt;
}

void LocalTrack::markStopped()
{
    if (m_stopped)
        return;
    m_stopped = true;
    Q_EMIT stopped();
}

} // namespace kelvara::platform::media
