#pragma once

#include "models/room/in_meeting_values.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class KitLabel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// The session-room controls over the bottom bar: the invitation with Accept and Decline
// while a moderator invites the user; inside a session room, the way back to the main hall
// and the moderator call. Hidden otherwise.
class MeetingSubRoomStrip final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> accept;
        std::function<void()> reject;
        std::function<void()> returnToMainRoom;
        std::function<void()> callModerator;
    };

    explicit MeetingSubRoomStrip(Actions actions, QWidget *parent = nullptr);

    void showState(const models::RoomNewState &state);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTexts();

    QWidget *m_invite;
    ui::KitLabel *m_inviteText;
    ui::PriorityButton *m_accept;
    ui::PriorityButton *m_reject;
    QWidget *m_inside;
    ui::KitLabel *m_roomTitle;
    ui::PriorityButton *m_return;
    ui::PriorityButton *m_callModerator;
    bool m_moderator = false;
    QString m_subRoomTitle;
};

} // namespace kelvara::room
