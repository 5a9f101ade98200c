#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"

#include <QWidget>

class QBoxLayout;

namespace kelvara::ui {
class KitLabel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// The invitation into a breakout room over the stage: the message and Accept and Decline,
// side by side over 560 px and stacked below. Accept is ignored while a move is under way:
// a second one would open a second sub-room connection.
class SessionRoomInvitationCard final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStackedUpTo = 560;
    static constexpr int kButtonWidth = 158;

    explicit SessionRoomInvitationCard(MeetingRoomHolder &meeting, QWidget *parent = nullptr);

    [[nodiscard]] bool buttonsStacked() const;
    [[nodiscard]] QString message() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyTexts();
    void arrangeButtons();

    MeetingRoomHolder &m_meeting;
    ui::KitLabel *m_text;
    ui::PriorityButton *m_accept;
    ui::PriorityButton *m_decline;
    QBoxLayout *m_buttons;
    bool m_moderator = false;
};

} // namespace kelvara::room
