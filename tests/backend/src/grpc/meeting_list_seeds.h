#pragma once

#include "backend_state.h"

namespace kelvara::backend {

// Fills Alice's meeting lists to several pages, on demand (the state is locked by the caller):
// 47 history rows, 45 of them favourites, and 3 planned rooms. Every added room is permanent;
// the seeded temporary and members-only rooms stay the history's two rows without a star.
void seedMeetingLists(BackendState &state);

namespace seed {
inline constexpr int listHistoryRows = 47;
inline constexpr int listFavourites = 45;
inline constexpr int listPlannedRooms = 3;
} // namespace seed

} // namespace kelvara::backend
