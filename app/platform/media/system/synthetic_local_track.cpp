#include "platform/media/system/synthetic_local_track.h"

#include <QPainter>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kelvara::platform::media {

namespace {

QImage patternFrame(QSize size, quint64 index)
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(QColor(40, 44, 52));
    QPainter painter(&frame);
    const int bar = size.width() / 8;
    const int x = static_cast<int>((index * 4) % static_cast<quint64>(size.width() + bar)) - bar;
    painter.fillRect(x, 0, bar, size.height(), QColor(86, 156, 214));
    painter.setPen(Qt::white);
    painter.drawText(frame.rect(), Qt::AlignCenter, QString::number(index));
    return frame;
}

} // namespace

SyntheticLocalTrack::SyntheticLocalTrack(TrackSource source, CaptureOptions options, QSize size,
                                         int frameRate)
    : LocalTrack(source, std::move(options))
{
    if (!frames())
        return;
    auto *timer = new QTimer;
    timer->setInterval(1000 / std::max(1, frameRate));
    timer->moveToThread(&m_thread);
    const std::weak_ptr<VideoFrameSource> target = frames();
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, target, size, index = quint64{0}]() mutable {
                         if (const auto sink = target.lock())
                             sink->push(patternFrame(size, ++index));
                         else
                             timer->stop();
                     });
    QObject::connect(&m_thread, &QThread::started, timer, qOverload<>(&QTimer::start));
    QObject::connect(&m_thread, &QThread::finished, timer, &QObject::deleteLater);
    m_thread.start();
}

SyntheticLocalTrack::~SyntheticLocalTrack()
{
    m_thread.quit();
    m_thread.wait();
}

QString SyntheticLocalTrack::captureDescription() const
{
    if (kind() == TrackKind::Video) {
        return deviceId() == kSecondTestCamera ? u"videotestsrc is-live=true pattern=smpte"_s
                                               : u"videotestsrc is-live=true pattern=ball"_s;
    }
    return deviceId() == kSecondTestMicrophone
               ? u"audiotestsrc is-live=true wave=sine freq=880 volume=0.5"_s
               : u"audiotestsrc is-live=true wave=sine freq=440 volume=0.5"_s;
}

void SyntheticLocalTrack::stop()
{
    m_thread.quit();
    m_thread.wait();
    markStopped();
}

} // namespace kelvara::platform::media
