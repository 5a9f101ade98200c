#pragma once

#include "features/meeting_session/state/meeting_room_holder.h"
#include "features/meeting_session/state/room_sessions_bloc.h"

#include <QWidget>

namespace kelvara::room {

class SessionRoomInvitationCard;
class SessionRoomsStrip;

// The banner over the stage while breakout rooms run: the invitation while the user is
// invited, else the strip of rooms. The stage area shows it only while rooms run.
class SessionRoomsBanner final : public QWidget {
    Q_OBJECT
public:
    SessionRoomsBanner(MeetingRoomHolder &meeting, RoomSessionsHolder &sessions,
                       QWidget *parent = nullptr);

private:
    SessionRoomsStrip *m_strip;
    SessionRoomInvitationCard *m_invitation;
};

} // namespace kelvara::room
