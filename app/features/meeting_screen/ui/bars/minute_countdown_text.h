#pragma once

#include "base/time/delay_timer.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::room {

// "01:00" down to "00:00", a step a tick; one tick after "00:00" it stops and calls ended.
// It counts ticks, not the clock. Hidden or gone, it calls nothing.
class MinuteCountdownText final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;
    MinuteCountdownText(std::function<void()> ended, QWidget *parent = nullptr);
    [[nodiscard]] QString text() const;
    void stop() { m_ticker.stop(); }

private:
    void tick();

    std::function<void()> m_ended;
    int m_left = kSeconds;
    ui::KitLabel *m_label;
    DelayTimer m_ticker;
};

} // namespace kelvara::room
