#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"

#include <QDialog>

class QScrollArea;
class QVBoxLayout;

namespace kelvara::ui {
class PriorityButton;
}

namespace kelvara::room {

// Asked before the meeting is limited to signed-in users while guests are in it: the guests
// who will be removed, each with their role. "Continue" limits it to privacy without asking
// again; "Cancel", the cross or Esc leave the meeting as it is. Window-modal over its parent;
// it goes once answered.
class ConfirmRemoveGuestsDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr QSize kMaxSize{524, 612};
    static constexpr int kMaxListHeight = 320;

    ConfirmRemoveGuestsDialog(MeetingRoomHolder &meeting, models::RoomPrivacy privacy,
                              QWidget *parent);

    // The names listed, in order.

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showGuests(const models::RoomNewState &state);

    MeetingRoomHolder &m_meeting;
    models::RoomPrivacy m_privacy;
    QList<models::ParticipantWithMeta> m_shown;
    QVBoxLayout *m_guests;
    QScrollArea *m_scroll = nullptr;
    ui::PriorityButton *m_continue;
    ui::PriorityButton *m_cancel;
};

// What the meeting page answers the holder's question with: the dialog over page.
std::function<void(models::RoomPrivacy)> confirmRemovingGuests(QWidget *page,
                                                               MeetingRoomHolder &meeting);

} // namespace kelvara::room
