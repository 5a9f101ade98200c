#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QObject>

#include <QSize>

#include <atomic>
#include <functional>

namespace kelvara::platform::media {

// The latest decoded or captured frame of one video track. Media threads push
// frames; the UI thread reads only the newest one, so a slow paint never queues
// frames behind it.
class VideoFrameSource final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Thread-safe. Coalesces notifications: at most one frameReady is pending.
    void push(QImage frame);
    void clear();

    [[nodiscard]] QImage latest() const;
    [[nodiscard]] quint64 framesPushed() const { return m_pushed.load(); }

    // The box the frames are shown in, in device pixels: a producer that can scale
    // delivers frames fitted into it, so nobody scales them again. Several views may show
    // one source: each gives its own box (an invalid one forgets the view), and the
    // largest counts, the others scaling down. Empty (0x0): shown nowhere now, frames
    // need not be made. Invalid (as at first): no view asked, frames come at their own
    // size. Thread-safe.
    void setDisplayBox(const void *view, QSize box);
    [[nodiscard]] QSize displayBox() const;
    // Called with the box now and on every change, on the thread that changes it.
    void setDisplayBoxListener(std::function<void(QSize)> listener);

Q_SIGNALS:
    void frameReady();

private:
    void notify();

    mutable QMutex m_mutex;
    QImage m_latest;
    std::atomic<quint64> m_pushed{0};
    std::atomic<bool> m_notifyPending{false};
    mutable QMutex m_boxMutex;
    QHash<const void *, QSize> m_boxes; // by view
    QSize m_displayBox;
    std::function<void(QSize)> m_boxListener;
};

} // namespace kelvara::platform::media
