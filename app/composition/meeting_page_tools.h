#pragma once

#include "core/locator/service_locator.h"
#include "features/room/state/room_sessions_bloc.h"
#include "features/room/ui/meeting_room_holder.h"

namespace kelvara::room {
class MeetingRoomPage;
}

namespace kelvara::composition {

// The meeting page's tools of other features: the breakout rooms in the app bar for
// moderators, and the background picker in the bottom bar for signed-in users (a guest's
// choice is not kept anywhere, so a guest gets none).
void addMeetingPageTools(room::MeetingRoomPage &page, room::MeetingRoomHolder &meeting,
                         room::RoomSessionsHolder &sessions, core::ServiceLocator &locator);

} // namespace kelvara::composition
