#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

namespace kelvara {
class DelayTimer;
}
namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::room {

// "The meeting will start in HH:MM:SS", recomputed from the clock every second; at zero it
// stops and calls ended once.
class MeetingCountdown final : public QWidget {
    Q_OBJECT
public:
    MeetingCountdown(QDateTime startsAt, std::function<void()> ended, QWidget *parent = nullptr);
    QString text() const;

private:
    qint64 showLeft(); // seconds left, never below zero
    void tick();

    QDateTime m_startsAt;
    std::function<void()> m_ended;
    ui::KitLabel *m_label;
    DelayTimer *m_ticker;
};

} // namespace kelvara::room
