#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

namespace kelvara::room {

class ElapsedTimeText;

// The animated "Recording" label with how long the recording has run (hours always); the
// start is read once.
class MeetingTimerText final : public QWidget {
    Q_OBJECT
public:
    explicit MeetingTimerText(qint64 recordStartSeconds, QWidget *parent = nullptr);
    [[nodiscard]] QString time() const;

private:
    ElapsedTimeText *m_time;
};

// The app bar's recording label, shown while the room in force records (a webinar's only to
// its moderators); a change cross-fades over 200 ms.
class RoomAppbarRecordingIndicator final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 200;
    explicit RoomAppbarRecordingIndicator(QWidget *parent = nullptr);

    // None: nothing is shown.
    void showRecording(std::optional<qint64> recordStartSeconds);
    // The label on screen, none while nothing is recorded.
    [[nodiscard]] MeetingTimerText *label() const { return m_label; }

private:
    void fade(QWidget *widget, bool in);

    std::optional<qint64> m_start;
    QPointer<MeetingTimerText> m_label;
};

} // namespace kelvara::room
