#pragma once

#include "platform/media/livekit/peer_pipeline.h"

#include <QByteArray>

namespace kelvara::platform::media {

// The "_reliable" and "_lossy" data channels: the publisher opens its own, the subscriber
// takes the server's. What arrives goes to the peer's dataReceived, openings to
// dataChannelOpened.

// Watches the channels the server opens.
void acceptRemoteChannels(WebRtcPeer::Native &native);
// Publisher, once the pipeline plays: opens and watches both channels.
MediaResult openDataChannels(WebRtcPeer::Native &native);
MediaResult sendOnChannel(GstWebRTCDataChannel *channel, const QByteArray &bytes);

} // namespace kelvara::platform::media
