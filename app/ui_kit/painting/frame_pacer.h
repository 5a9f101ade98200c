#pragma once

#include <QObject>

#include <functional>

namespace kelvara::ui {

// Runs its work at most once a frame. A busy source (votes, chat messages) can change a view a
// thousand times a second; drawing more than once a frame shows nothing more and costs the rest.
// Every pacer of the thread runs on the same beat (FrameClock): paced on timers of their own,
// two views would change in separate turns of the event loop and the window would repaint twice.
class FramePacer final : public QObject {
public:
    static constexpr int kFrameMs = 17;

    FramePacer(QObject *parent, std::function<void()> work);
    ~FramePacer() override;
    FramePacer(const FramePacer &) = delete;
    FramePacer &operator=(const FramePacer &) = delete;

    // The work runs at the next beat, or at the next turn of the event loop when the last beat
    // is a frame old; asking again before then changes nothing.
    void request();
    // The work was done by other means just now: nothing waits.
    void ran();
    [[nodiscard]] bool isPending() const { return m_pending; }

private:
    friend class FrameClock;
    void run();

    std::function<void()> m_work;
    bool m_pending = false;
};

} // namespace kelvara::ui
