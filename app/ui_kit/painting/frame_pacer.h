#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

namespace kelvara::ui {

// Runs its work at most once a frame. A busy source (votes, chat messages) can change a view a
// thousand times a second; drawing more than once a frame shows nothing more and costs the rest.
class FramePacer final : public QObject {
public:
    static constexpr int kFrameMs = 17;

    FramePacer(QObject *parent, std::function<void()> work);

    // The work runs in the next frame, or at the next turn of the event loop when the last run
    // is a frame old; asking again before then changes nothing.
    void request();
    // The work was done by other means just now: nothing waits, and the frame starts anew.
    void ran();
    bool isPending() const { return m_next.isActive(); }

private:
    std::function<void()> m_work;
    QTimer m_next;
    QElapsedTimer m_sinceRun;
};

} // namespace kelvara::ui
