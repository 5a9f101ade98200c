#pragma once

#include "platform/media/livekit/peer_pipeline.h"

namespace kelvara::platform::media {

// Each stream webrtcbin receives gets a branch of its own: video is decoded into frames for
// the UI, audio plays on the peer's playback sink. A subscriber's streams ask for lost
// packets again.
void receiveStreams(WebRtcPeer::Native &native, WebRtcPeer::Role role);

} // namespace kelvara::platform::media
