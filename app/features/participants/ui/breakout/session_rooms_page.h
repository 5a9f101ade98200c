#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/state/room_sessions_bloc.h"

#include <QWidget>

#include <functional>

class QStackedLayout;

namespace kelvara::room {

class SessionRoomsCreateForm;
class SessionRoomsManagement;

// The moderator's breakout-room page of the meeting-manage panel: the create form while there
// are no rooms, then their management. Filling a room pushes its add page on the panel's
// page stack.
class SessionRoomsPage final : public QWidget {
    Q_OBJECT
public:
    struct Navigation {
        std::function<void()> back;              // to the meeting-manage panel
        std::function<void(QWidget *page)> push; // over this page, on the panel's stack
        std::function<void()> pop;               // the pushed page
    };

    SessionRoomsPage(MeetingRoomHolder &meeting, RoomSessionsHolder &sessions,
                     Navigation navigation, QWidget *parent = nullptr);

    [[nodiscard]] SessionRoomsManagement *management() const { return m_management; }

private:
    void showBody(bool rooms);

    MeetingRoomHolder &m_meeting;
    Navigation m_navigation;
    QStackedLayout *m_body;
    SessionRoomsCreateForm *m_create;
    SessionRoomsManagement *m_management;
};

} // namespace kelvara::room
