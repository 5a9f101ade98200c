#pragma once

#include "features/meeting_session/state/room_sessions_bloc.h"

#include <QWidget>

namespace kelvara::ui {
class AppTextButton;
class KitLabel;
class SvgIconButton;
} // namespace kelvara::ui

namespace kelvara::room {

class SelectableParticipantList;

// "Participants without a room" at the end of the breakout-room page: its count and search,
// then the participants to pick, or the note that everyone has a room.
class RoomlessParticipantsSection final : public QWidget {
    Q_OBJECT
public:
    explicit RoomlessParticipantsSection(RoomSessionsHolder &sessions, QWidget *parent = nullptr);

private:
    void render(const models::RoomSessionsState &state);

    RoomSessionsHolder &m_sessions;
    ui::KitLabel *m_title;
    ui::SvgIconButton *m_search;
    ui::AppTextButton *m_closeSearch;
    QWidget *m_empty;
    SelectableParticipantList *m_people;
};

} // namespace kelvara::room
