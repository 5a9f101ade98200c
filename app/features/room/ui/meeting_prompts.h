#pragma once

#include "features/room/ui/meeting_room_holder.h"

#include <QDialog>

#include <functional>

class QLabel;

namespace kelvara::ui {
class PriorityButton;
}

namespace kelvara::room {

// A window-modal question over the meeting with a yes and a no button, until the meeting
// screen brings its own. It answers once (closing it is a no) and goes.
class MeetingQuestion final : public QDialog {
    Q_OBJECT
public:
    MeetingQuestion(QWidget *parent, std::function<void(bool yes)> answered);

    void setTexts(const QString &title, const QString &yesLabel, const QString &noLabel);
    void setMessage(const QString &message);
    [[nodiscard]] ui::PriorityButton *yesButton() const { return m_yes; }
    [[nodiscard]] ui::PriorityButton *noButton() const { return m_no; }

    void done(int result) override;

private:
    std::function<void(bool)> m_answered;
    QLabel *m_title;
    QLabel *m_message;
    ui::PriorityButton *m_yes;
    ui::PriorityButton *m_no;
};

// Limiting the meeting to signed-in users removes its guests: "Continue" answers yes.
MeetingQuestion *askToRemoveGuests(QWidget *parent, std::function<void(bool)> answered);

// The meeting's question before its guests are removed, over page: "Continue" limits the
// meeting to the privacy asked for (signed-in or invited users) without asking again.
std::function<void(models::RoomPrivacy)> confirmRemovingGuests(QWidget *page,
                                                               MeetingRoomHolder &meeting);

} // namespace kelvara::room
