#pragma once

#include "platform/media/room_event.h"

namespace kelvara::room {

// Whether a peer's metadata change raised its hand: handRaisedTS appeared or moved, not merely
// stayed. Unreadable texts raise nothing.
[[nodiscard]] bool raisesHand(const platform::media::ParticipantMetadataChanged &change);

} // namespace kelvara::room
