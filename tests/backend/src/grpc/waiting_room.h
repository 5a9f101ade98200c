#pragma once

#include "backend_state.h"

#include <string>

namespace kelvara::backend {

class MediaServerLink;

// The data topics that tell a waiting participant the moderator's answer.
inline constexpr const char *joinRequestApprovedTopic = "joinRequestApproved";
inline constexpr const char *joinRequestRejectedTopic = "joinRequestRejected";

// Whether the user waits for a moderator before taking part in the room's meeting.
[[nodiscard]] bool mustWait(const BackendRoom &room, const BackendUser &user);
// Lets a waiting participant in: its metadata stops saying it waits, then the server tells it.
// media may be null (placeholder tokens): then only the state changes.
void admit(BackendRoom &room, const std::string &participantId, MediaServerLink *media);
// Turns a waiting participant away: the server tells it, and it leaves by itself.
void turnAway(BackendRoom &room, const std::string &participantId, MediaServerLink *media);

} // namespace kelvara::backend
