#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/state/room_sessions_bloc.h"

#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QVariantAnimation;

namespace kelvara::ui {
class NavigationListItem;
class PriorityButton;
class ScrollIntoViewOnChange;
class SessionRoomsHeaderAction;
} // namespace kelvara::ui

namespace kelvara::room {

// The strip of running breakout rooms over the stage: the main hall and the rooms as cards
// with their head counts, the user's own selected; a tap moves there. Moderators see every
// room, a megaphone on rooms that called one and the button that closes all rooms. Arrows
// scroll the strip by one card while it does not fit; after a move the strip brings the newly
// selected card into view.
class SessionRoomsStrip final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScrollStep = 184; // one narrowest card and its gap
    static constexpr int kScrollMs = 200;

    SessionRoomsStrip(MeetingRoomHolder &meeting, RoomSessionsHolder &sessions,
                      QWidget *parent = nullptr);

    [[nodiscard]] QScrollArea *scroller() const { return m_scroller; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void render(const models::RoomNewState &state);
    void confirmClose();
    void scrollBy(int step);
    void placeArrows();
    [[nodiscard]] ui::NavigationListItem *card(int index);

    MeetingRoomHolder &m_meeting;
    RoomSessionsHolder &m_sessions;
    QScrollArea *m_scroller;
    QWidget *m_row;
    QHBoxLayout *m_cards;
    ui::PriorityButton *m_close;
    ui::NavigationListItem *m_mainHall;
    QList<ui::NavigationListItem *> m_rooms;
    ui::SessionRoomsHeaderAction *m_left;
    ui::SessionRoomsHeaderAction *m_right;
    QVariantAnimation *m_scrolling;
    ui::ScrollIntoViewOnChange *m_follow;
};

} // namespace kelvara::room
