#pragma once

#include "core/locator/service_locator.h"
#include "features/meeting_session/state/meeting_room_holder.h"

namespace kelvara::room {
class HandsetMeetingPage;
class MeetingRoomPage;
} // namespace kelvara::room

namespace kelvara::composition {

// The meeting page's tools of other features: the background picker in the bottom bar for
// signed-in users (a guest's choice is not kept anywhere, so a guest gets none).
void addMeetingPageTools(room::MeetingRoomPage &page, room::MeetingRoomHolder &meeting,
                         core::ServiceLocator &locator);
// The same picker on the handset page, among the app bar's buttons.
void addMeetingPageTools(room::HandsetMeetingPage &page, room::MeetingRoomHolder &meeting,
                         core::ServiceLocator &locator);

} // namespace kelvara::composition
