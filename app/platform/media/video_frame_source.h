#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>

#include <atomic>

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

Q_SIGNALS:
    void frameReady();

private:
    void notify();

    mutable QMutex m_mutex;
    QImage m_latest;
    std::atomic<quint64> m_pushed{0};
    std::atomic<bool> m_notifyPending{false};
};

} // namespace kelvara::platform::media
