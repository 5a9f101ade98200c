#pragma once

#include "base/state/state_holder.h"
#include "models/meetings/room_list_values.h"
#include "protocol/meetings/meeting_list_use_cases.h"

#include <chrono>

namespace kelvara::meetings {

// The meetings home's three server-paged lists (planned, favourites, history), the favourite
// marks, removal from the history and the meeting selected for the details view.
class RoomListBloc final : public StateHolder<models::RoomListState, models::RoomListEvent> {
public:
    // Fetches pass at most once per fetchWindow; refreshes and load-more once per pageWindow.
    RoomListBloc(protocol::SetRoomFavouriteUseCase setFavourite,
                 protocol::DeleteRoomHistoryUseCase deleteHistory,
                 protocol::GetRoomHistoryUseCase getHistory,
                 protocol::GetFavouriteRoomsUseCase getFavourites,
                 protocol::GetPlannedRoomsUseCase getPlanned, QObject *parent = nullptr);

    static constexpr std::chrono::milliseconds fetchWindow{500};
    static constexpr std::chrono::milliseconds pageWindow{1000};

private:
    QCoro::Task<> onToggleFavorite(const models::room_list_event::ToggleFavorite &event,
                                   Emitter emit);
    QCoro::Task<>
    onDeleteRoomHistoryItem(const models::room_list_event::DeleteRoomHistoryItem &event,
                            Emitter emit);
    QCoro::Task<> onDeleteRoomItem(const models::room_list_event::DeleteRoomItem &event,
                                   Emitter emit);

    protocol::SetRoomFavouriteUseCase m_setFavourite;
    protocol::DeleteRoomHistoryUseCase m_deleteHistory;
    protocol::GetRoomHistoryUseCase m_getHistory;
    protocol::GetFavouriteRoomsUseCase m_getFavourites;
    protocol::GetPlannedRoomsUseCase m_getPlanned;
};

} // namespace kelvara::meetings
