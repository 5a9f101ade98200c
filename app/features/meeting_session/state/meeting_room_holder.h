#pragma once

#include "base/state/state_holder.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "features/meeting_session/domain/values/meeting_room_event.h"

namespace kelvara::room {

// What the meeting screens see of the in-meeting holder: its states, effects and events.
using MeetingRoomHolder =
    StateHolder<models::RoomNewState, models::MeetingRoomEvent, models::RoomEffect>;

} // namespace kelvara::room
