#pragma once

#include "features/room/state/room_sessions_bloc.h"
#include "features/room/ui/meeting_room_holder.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace kelvara::room {

// The moderator's breakout-room page until the full one comes: the room count and creation,
// the rooms with their participants, filling a room by hand, distribution, moves between rooms,
// start and close; resetting the distribution and closing ask first. Everything goes through
// the breakout-room holder's events; the rooms come back with the meeting's metadata.
class BreakoutPage final : public QDialog {
    Q_OBJECT
public:
    BreakoutPage(MeetingRoomHolder &meeting, RoomSessionsHolder &sessions,
                 QWidget *parent = nullptr);

    static constexpr int kTitleWidth = 260;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void render(const models::RoomSessionsState &state);
    void renderRooms(const models::RoomSessionsState &state);
    void renderFilling(const models::RoomSessionsState &state);
    void reportFailures(const models::RoomSessionsState &before,
                        const models::RoomSessionsState &now);
    QWidget *roomRow(const models::SessionRoomEntity &room, bool renaming);
    void showFailure(const Failure &failure);

    MeetingRoomHolder &m_meeting;
    RoomSessionsHolder &m_sessions;
    std::optional<models::RoomSessionsState> m_shown;
    std::optional<QString> m_shownRenaming; // the room whose title field the rows show
    bool m_lastAddWasSave = false; // the add status covers both adding a room and saving one
    QComboBox *m_count;
    QPushButton *m_create;
    QWidget *m_rooms;
    QVBoxLayout *m_roomRows;
    QLabel *m_unassigned;
    QWidget *m_filling;
    QLabel *m_fillingTitle;
    QListWidget *m_fillList;
    QPushButton *m_addRoom;
    QPushButton *m_start;
    QCheckBox *m_allowMoves;
    QLabel *m_failure;
};

// The app bar's "breakoutRooms" button: shown to moderators, it opens the page, one at a time.
[[nodiscard]] QWidget *breakoutRoomsButton(MeetingRoomHolder &meeting,
                                           RoomSessionsHolder &sessions);

} // namespace kelvara::room
