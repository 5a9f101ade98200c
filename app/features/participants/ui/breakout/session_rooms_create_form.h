#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/state/room_sessions_bloc.h"

#include <QWidget>

namespace kelvara::ui {
class AppDropdown;
class AppSwitch;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

// Before there are breakout rooms: how many to create and whether participants may move
// between them, then Create. Create is ignored while a creation runs.
class SessionRoomsCreateForm final : public QWidget {
    Q_OBJECT
public:
    SessionRoomsCreateForm(MeetingRoomHolder &meeting, RoomSessionsHolder &sessions,
                           QWidget *parent = nullptr);

    [[nodiscard]] ui::AppDropdown *count() const { return m_count; }
    [[nodiscard]] ui::AppSwitch *navigation() const { return m_navigation; }

private:
    RoomSessionsHolder &m_sessions;
    ui::AppDropdown *m_count;
    ui::AppSwitch *m_navigation;
    ui::PriorityButton *m_create;
};

} // namespace kelvara::room
