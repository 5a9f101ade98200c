#pragma once

#include "base/time/delay_timer.h"
#include "features/meeting_session/domain/meeting_times.h"

#include <QWidget>

#include <optional>

namespace kelvara::room {

// A running time since a start instant (seconds since the epoch), recomputed from the wall
// clock every second so it never drifts. Without a start it reads "00:00" and does not tick.
// The start is read once: a clock on screen keeps the instant it was given first. Digits
// share one advance, so the text does not jump while it ticks.
class ElapsedTimeText final : public QWidget {
    Q_OBJECT
public:
    ElapsedTimeText(std::optional<qint64> startSeconds, HoursShown hours,
                    QWidget *parent = nullptr);

    [[nodiscard]] QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void refresh();

    std::optional<qint64> m_start;
    HoursShown m_hours;
    QString m_text;
    DelayTimer m_ticker;
};

} // namespace kelvara::room
