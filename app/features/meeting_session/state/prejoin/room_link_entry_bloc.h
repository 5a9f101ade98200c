#pragma once

#include "base/state/state_holder.h"
#include "models/meetings/room_list_values.h"
#include "protocol/room/room_use_cases.h"

namespace kelvara::room {

// Behind the join-by-number-or-link dialog: reads the entered text as a meeting, joins it and
// looks it up on the backend, and tells the dialog that the room exists (with what the pre-join
// screen needs) or that it admits only signed-in users.
class RoomLinkEntryBloc final
    : public StateHolder<models::RoomLinkEntryState, models::RoomLinkEntryEvent,
                         models::RoomLinkEntryEffect> {
public:
    RoomLinkEntryBloc(protocol::JoinRoomUseCase joinRoom, protocol::GetRoomUseCase getRoom,
                      QObject *parent = nullptr);

private:
    QCoro::Task<> onCheckRoomExisting(const models::room_link_entry_event::CheckRoomExisting &event,
                                      Emitter emit);

    protocol::JoinRoomUseCase m_joinRoom;
    protocol::GetRoomUseCase m_getRoom;
};

} // namespace kelvara::room
