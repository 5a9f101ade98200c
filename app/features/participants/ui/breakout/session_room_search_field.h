#pragma once

#include "features/meeting_session/state/room_sessions_bloc.h"

#include <QWidget>

namespace kelvara::ui {
class AppTextField;
class ExpandableSection;
} // namespace kelvara::ui

namespace kelvara::room {

// The search over participants without a room, shown while the holder's search is on; every
// change sends the whole text; it slides open and shut. The section and the add page each have
// one over one search.
class SessionRoomSearchField final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 200;

    explicit SessionRoomSearchField(RoomSessionsHolder &sessions, QWidget *parent = nullptr);

    [[nodiscard]] ui::AppTextField *field() const { return m_field; }
    void focusField();

private:
    void takeFocusIfWanted();

    RoomSessionsHolder &m_sessions;
    ui::AppTextField *m_field;
    ui::ExpandableSection *m_slide;
    bool m_wantsFocus = false;
};

} // namespace kelvara::room
