#pragma once

#include <QWidget>

namespace kelvara::ui {
class KitLabel;
}

namespace kelvara::room {

class MeetingElapsedText;

// "The meeting continues" and how long it has run, hours always shown.
class MeetingContinuesText final : public QWidget {
    Q_OBJECT
public:
    explicit MeetingContinuesText(QWidget *parent = nullptr);
    // Seconds since the epoch of the room's start; zero or less: not known yet.
    void setStart(qint64 startSeconds);

private:
    ui::KitLabel *m_label;
    MeetingElapsedText *m_clock;
};

} // namespace kelvara::room
