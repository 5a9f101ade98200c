#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/state/room_sessions_bloc.h"

#include <QMap>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace kelvara::ui {
class AppTextButton;
class KitLabel;
class PriorityButton;
} // namespace kelvara::ui

namespace kelvara::room {

class SessionRoomSection;

// The breakout rooms once they exist: distribute, reset or close; each room's section; add a
// room; who has no room yet; and Start. A room's section lives as long as the room: sections
// come and go with the set of room ids, so what is typed into one survives the others.
class SessionRoomsManagement final : public QWidget {
    Q_OBJECT
public:
    // Opens the add page for a room and learns whether it was saved.
    using AddParticipants =
        std::function<void(const models::SessionRoomEntity &room, const QString &title,
                           std::function<void(bool saved)> done)>;

    SessionRoomsManagement(MeetingRoomHolder &meeting, RoomSessionsHolder &sessions,
                           AddParticipants addParticipants, QWidget *parent = nullptr);

    [[nodiscard]] SessionRoomSection *section(const QString &roomId) const;

private:
    void render(const models::RoomSessionsState &state);
    void renderStarted(const models::RoomNewState &meeting);
    void arrangeSections(const models::RoomSessionsState &state);
    void act();
    void openAddPage(const models::SessionRoomEntity &room);

    MeetingRoomHolder &m_meeting;
    RoomSessionsHolder &m_sessions;
    AddParticipants m_addParticipants;
    ui::KitLabel *m_hint;
    ui::PriorityButton *m_action;
    QVBoxLayout *m_sections;
    QMap<QString, SessionRoomSection *> m_byId;
    QWidget *m_tooFew;
    ui::AppTextButton *m_addRoom;
    QWidget *m_addRoomRow; // the button with its plus
    ui::PriorityButton *m_start;
};

} // namespace kelvara::room
