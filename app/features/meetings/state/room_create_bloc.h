#pragma once

#include "base/state/state_holder.h"
#include "models/meetings/room_list_values.h"
#include "protocol/room/room_use_cases.h"

namespace kelvara::meetings {

// Behind the create-meeting form: keeps the form's choices and creates the meeting, then
// tells the form to open the new room's pre-join screen or to show why it failed.
class RoomCreateBloc final : public StateHolder<models::RoomCreateState, models::RoomCreateEvent,
                                                models::RoomCreateEffect> {
public:
    explicit RoomCreateBloc(protocol::CreateRoomUseCase createRoom, QObject *parent = nullptr);

private:
    void onResetMeetingNameError(const models::room_create_event::ResetMeetingNameError &);
    QCoro::Task<> onCreateRoom(const models::room_create_event::CreateRoom &event, Emitter emit);

    protocol::CreateRoomUseCase m_createRoom;
};

} // namespace kelvara::meetings
