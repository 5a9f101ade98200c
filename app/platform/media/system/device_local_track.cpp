#include "platform/media/system/device_local_track.h"

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

QString quotedForPipeline(const QString &value)
{
    QString safe;
    for (const QChar c : value) {
        if (c.isLetterOrNumber() || QStringView(u"/._:-@#").contains(c))
            safe += c;
    }
    return u"\""_s + safe + u"\""_s;
}

namespace {

QString screenSource(const ScreenShareCaptureOptions &screen)
{
    const QString cursor = screen.captureCursor ? u"true"_s : u"false"_s;
#ifdef Q_OS_WIN
    const QString element = u"d3d11screencapturesrc show-cursor="_s + cursor;
    if (screen.sourceId.startsWith(u"window:"_s))
        return element + u" window-handle="_s +
               QString::number(screen.sourceId.mid(7).toULongLong());
    return element + u" monitor-index="_s + QString::number(screen.sourceId.mid(7).toInt());
#else
    QString element = u"ximagesrc use-damage=false show-pointer="_s + cursor;
    if (screen.sourceId.startsWith(u"window:"_s))
        return element + u" xid="_s + QString::number(screen.sourceId.mid(7).toULongLong());
    if (screen.sourceId.startsWith(u"screen:"_s))
        return element + u" screen-num="_s + QString::number(screen.sourceId.mid(7).toInt());
    return element;
#endif
}

} // namespace

QString captureElementFor(TrackSource source, const CaptureOptions &options)
{
    if (const auto *screen = std::get_if<ScreenShareCaptureOptions>(&options))
        return screenSource(*screen);
#ifdef Q_OS_WIN
    const QString camera = u"mfvideosrc"_s;
    const QString microphone = u"wasapi2src low-latency=true"_s;
#else
    const QString camera = u"v4l2src"_s;
    const QString microphone = u"pulsesrc"_s;
#endif
    const QString deviceKey = u" device="_s;
    if (const auto *video = std::get_if<CameraCaptureOptions>(&options);
        video && source == TrackSource::Camera)
        return video->deviceId.isEmpty() ? camera
                                         : camera + deviceKey + quotedForPipeline(video->deviceId);
    if (const auto *audio = std::get_if<AudioCaptureOptions>(&options);
        audio && source == TrackSource::Microphone)
        return audio->deviceId.isEmpty()
                   ? microphone
                   : microphone + deviceKey + quotedForPipeline(audio->deviceId);
    return {};
}

void DeviceLocalTrack::stop()
{
    markStopped();
}

QString DeviceLocalTrack::captureDescription() const
{
    return captureElementFor(source(), captureOptions());
}

} // namespace kelvara::platform::media
