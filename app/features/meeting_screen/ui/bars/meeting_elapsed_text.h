#pragma once

#include <QWidget>

#include <optional>

namespace kelvara::room {

class ElapsedTimeText;

// How long the meeting has run, hours always shown. A clock made before the room's start is
// known reads "00:00"; it is made anew once the start arrives, and from then on keeps it.
class MeetingElapsedText final : public QWidget {
    Q_OBJECT
public:
    explicit MeetingElapsedText(QWidget *parent = nullptr);

    // Seconds since the epoch; zero or less: not known yet.
    void setStart(qint64 startSeconds);
    [[nodiscard]] QString text() const;

private:
    void makeClock(std::optional<qint64> start);

    ElapsedTimeText *m_clock = nullptr;
    bool m_started = false;
};

} // namespace kelvara::room
