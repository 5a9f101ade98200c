#pragma once

#include "call_gate.h"

#include "media/media_token.h"

#include <string>

namespace kelvara::backend {

class MediaServerLink;

// The media server, when the backend has one: what the room manager changes reaches the
// media rooms through it.
[[nodiscard]] MediaServerLink *mediaServer(CallGate &gate);
// The room's metadata on the media server follows every change of its meeting, and so does
// that of each sub-room's media room.
void sendRoomMetadata(CallGate &gate, const BackendRoom &room);
// The method's answer leaves once the media server has had every change made so far
// (a client that joins with a token finds them there).
void answerAfterMediaServer(CallGate &gate, Caller &caller);

// A token for the grant, signed by the media server, unless the state asks the next one to be
// spoiled (then it is, and the state's wish is taken): expired, for another room, or "".
[[nodiscard]] std::string issueMediaToken(CallGate &gate, MediaGrant grant);

} // namespace kelvara::backend
