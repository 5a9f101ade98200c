#pragma once

#include "features/meeting_session/domain/room_signal.h"
#include "features/meeting_session/domain/values/alerts_values.h"

#include <optional>

namespace kelvara::room {

// The alert a room signal gives, if any: someone joined (or came to the waiting room) or left,
// or a peer's hand went up. A hand that stays up is announced once, when it went up; metadata
// that does not read gives no alert.
[[nodiscard]] std::optional<models::alerts_event::AddAlert> alertOf(const RoomSignal &roomSignal);

} // namespace kelvara::room
