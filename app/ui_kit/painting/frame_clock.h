#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <vector>

namespace kelvara::ui {

class FramePacer;

// The GUI thread's one beat for the frame pacers: at most one a frame, and none while nothing
// waits for it.
class FrameClock final : public QObject {
public:
    static FrameClock &instance();
    // The clock if there is one: none after the application is gone.
    static FrameClock *existing();

    void request(FramePacer *pacer);
    void cancel(FramePacer *pacer);

private:
    FrameClock();
    void beat();

    QTimer m_next;
    QElapsedTimer m_sinceBeat;
    std::vector<FramePacer *> m_waiting;
    std::vector<FramePacer *> m_running; // this beat's; a pacer gone meanwhile is nulled
};

} // namespace kelvara::ui
