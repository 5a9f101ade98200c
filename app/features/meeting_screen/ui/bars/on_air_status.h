#pragma once

#include <QWidget>

#include <optional>

namespace kelvara::room {

class ElapsedTimeText;

// The broadcast button's look while on air: the antenna, "On air" and how long the broadcast
// has run since its start (seconds since the epoch, read once). No viewer count reaches the
// client, so none is shown.
class OnAirStatus final : public QWidget {
    Q_OBJECT
public:
    explicit OnAirStatus(std::optional<qint64> startSeconds, QWidget *parent = nullptr);

    [[nodiscard]] QString timeText() const;

private:
    ElapsedTimeText *m_time;
};

} // namespace kelvara::room
