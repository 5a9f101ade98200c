#include "platform/media/video_frame_source.h"

#include <QMetaObject>

namespace kelvara::platform::media {

void VideoFrameSource::push(QImage frame)
{
    {
        QMutexLocker lock(&m_mutex);
        m_latest = std::move(frame);
    }
    m_pushed.fetch_add(1);
    if (!m_notifyPending.exchange(true))
        QMetaObject::invokeMethod(this, &VideoFrameSource::notify, Qt::QueuedConnection);
}

void VideoFrameSource::clear()
{
    {
        QMutexLocker lock(&m_mutex);
        m_latest = {};
    }
    if (!m_notifyPending.exchange(true))
        QMetaObject::invokeMethod(this, &VideoFrameSource::notify, Qt::QueuedConnection);
}

QImage VideoFrameSource::latest() const
{
    QMutexLocker lock(&m_mutex);
    return m_latest;
}

void VideoFrameSource::setDisplayBox(const void *view, QSize box)
{
    const QMutexLocker lock(&m_boxMutex);
    if (box.isValid())
        m_boxes.insert(view, box);
    else
        m_boxes.remove(view);
    QSize largest;
    for (const QSize &shown : std::as_const(m_boxes))
        if (!largest.isValid() ||
            qint64(shown.width()) * shown.height() > qint64(largest.width()) * largest.height())
            largest = shown;
    box = largest;
    if (box == m_displayBox)
        return;
    m_displayBox = box;
    if (m_boxListener)
        m_boxListener(box);
}

QSize VideoFrameSource::displayBox() const
{
    const QMutexLocker lock(&m_boxMutex);
    return m_displayBox;
}

void VideoFrameSource::setDisplayBoxListener(std::function<void(QSize)> listener)
{
    const QMutexLocker lock(&m_boxMutex);
    m_boxListener = std::move(listener);
    if (m_boxListener)
        m_boxListener(m_displayBox);
}

void VideoFrameSource::notify()
{
    m_notifyPending.store(false);
    Q_EMIT frameReady();
}

} // namespace kelvara::platform::media
