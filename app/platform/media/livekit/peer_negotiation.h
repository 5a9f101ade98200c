#pragma once

#include "platform/media/livekit/peer_pipeline.h"

#include <QString>

namespace kelvara::platform::media {

// The steps of an offer/answer exchange on webrtcbin. Each reports back to the peer's
// descriptionReady or remoteAnswerSet under the negotiation it was started for.

// Local candidates go to the peer's localCandidate as webrtcbin finds them.
void reportLocalCandidates(WebRtcPeer::Native &native);

// The SDP read as a description of `type`; null when it cannot be read or has no media.
GstWebRTCSessionDescription *descriptionOf(GstWebRTCSDPType type, const QString &sdp);

// Publisher: a new offer, set locally, reported by descriptionReady.
void requestOffer(WebRtcPeer::Native &native, quint64 negotiation);
// Subscriber: sets the server's offer, then makes the answer and sets it locally, reported by
// descriptionReady. Frees the offer.
void requestAnswer(WebRtcPeer::Native &native, quint64 negotiation,
                   GstWebRTCSessionDescription *offer);
// Publisher: sets the server's answer, reported by remoteAnswerSet. Frees the answer.
void applyAnswer(WebRtcPeer::Native &native, quint64 negotiation,
                 GstWebRTCSessionDescription *answer);

} // namespace kelvara::platform::media
