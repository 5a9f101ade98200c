#pragma once

#include "platform/media/media_types.h"

#include <QDialog>

#include <functional>

namespace kelvara::ui {
class KitLabel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

class MinuteCountdownText;

// A 360-wide card over the meeting with a message and two full-width buttons, the main one
// above. It answers once: true from the main button, false from the other or a close.
class MeetingPromptDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    [[nodiscard]] ui::PriorityButton *yesButton() const { return m_yes; }
    [[nodiscard]] ui::PriorityButton *noButton() const { return m_no; }
    [[nodiscard]] QString message() const;
    void done(int result) override;

protected:
    MeetingPromptDialog(QWidget *parent, std::function<void(bool)> answered);
    // middle goes between the message and the buttons.
    void setContent(const QString &message, QWidget *middle, const QString &yes, const QString &no);
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void(bool)> m_answered;
    ui::KitLabel *m_message;
    ui::PriorityButton *m_yes;
    ui::PriorityButton *m_no;
};

// The moderator was left alone while recording: the recording ends when the minute is over or
// on "Finish now"; "Continue recording" keeps it. Window-modal, centred over the meeting.
class RecordingEndsDialog final : public MeetingPromptDialog {
    Q_OBJECT
public:
    RecordingEndsDialog(QWidget *page, std::function<void(bool finish)> answered);
    [[nodiscard]] MinuteCountdownText *countdown() const { return m_countdown; }
    void done(int result) override;

private:
    MinuteCountdownText *m_countdown;
};

// The organizer asks to turn a device on. It sits at the window's top left (16, 72) over a
// clear barrier; a tap outside refuses.
class TurnOnDeviceRequestDialog final : public MeetingPromptDialog {
    Q_OBJECT
public:
    static constexpr QPoint kOffset{16, 72};
    TurnOnDeviceRequestDialog(QWidget *page, platform::media::TrackSource source,
                              std::function<void(bool turnOn)> answered);
};

} // namespace kelvara::room
