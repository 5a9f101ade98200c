#pragma once

#include "features/meeting_session/state/room_sessions_bloc.h"

#include <QWidget>

#include <functional>

namespace kelvara::ui {
class AppTextButton;
class KitLabel;
class PriorityButton;
class SvgIconButton;
} // namespace kelvara::ui

namespace kelvara::room {

class SelectableParticipantList;
class SessionRoomSearchField;

// Filling one breakout room: its members, then the participants without a room, each ticked
// while chosen; Save keeps the choice, Cancel drops it. Answers once: true when saved, false
// when cancelled or when the room has gone under it.
class AddParticipantsToRoomPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFocusDelayMs = 10;

    AddParticipantsToRoomPage(RoomSessionsHolder &sessions, QString title, QString roomId,
                              std::function<void()> closePanel,
                              std::function<void(bool saved)> done, QWidget *parent = nullptr);

private:
    void render(const models::RoomSessionsState &before, const models::RoomSessionsState &now);
    void finish(bool saved);

    RoomSessionsHolder &m_sessions;
    QString m_roomId;
    std::function<void(bool)> m_done;
    ui::SvgIconButton *m_search;
    ui::AppTextButton *m_closeSearch;
    ui::SvgIconButton *m_closePanel;
    SessionRoomSearchField *m_field;
    SelectableParticipantList *m_people;
    ui::PriorityButton *m_save;
    models::RoomSessionsState m_shown;
};

} // namespace kelvara::room
