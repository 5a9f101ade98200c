#pragma once

#include "platform/media/room_event.h"

namespace kelvara::room {

// Topics that steer this client ("trackMuted", "requestTurnOnDevice", "removedFromSubRoom",
// "closeSubRooms") are the server's or a moderator's to send: a message without a sender
// identity, or from a sender whose metadata in that room holds both moderator rights. Anyone
// else could forge them.
[[nodiscard]] bool mayCarryServerTopic(const platform::media::DataMessage &message);

} // namespace kelvara::room
