#pragma once

#include "protocol/meetings/meeting_repository.h"
#include "protocol/room/room_use_cases.h"

namespace kelvara::protocol {

// The meeting lists' operations, one use case each.
using GetPlannedRoomsUseCase = RepositoryUseCase<&MeetingRepository::fetchPlannedRooms>;
using GetFavouriteRoomsUseCase = RepositoryUseCase<&MeetingRepository::fetchFavoriteRooms>;
using GetRoomHistoryUseCase = RepositoryUseCase<&MeetingRepository::fetchHistoryRooms>;
using DeleteRoomHistoryUseCase = RepositoryUseCase<&MeetingRepository::deleteHistoryRooms>;
using SetRoomFavouriteUseCase = RepositoryUseCase<&MeetingRepository::setRoomFavorite>;
using GetRoomSessionParticipantsUseCase =
    RepositoryUseCase<&MeetingRepository::fetchSessionParticipants>;

} // namespace kelvara::protocol
