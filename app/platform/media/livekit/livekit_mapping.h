#pragma once

// Internal to the signalling room: protobuf types never leave this folder.
#include "platform/media/participant_info.h"

#include <livekit/livekit_signal.pb.h>

namespace kelvara::platform::media::livekit_mapping {

ParticipantInfo participantFrom(const livekit::ParticipantInfo &info);
TrackInfo trackFrom(const livekit::TrackInfo &info);
DisconnectReason reasonFrom(livekit::DisconnectReason reason);
ConnectionQuality qualityFrom(livekit::ConnectionQuality quality);
livekit::TrackSource sourceTo(TrackSource source);
// A participant the server reports as gone.
bool hasLeft(const livekit::ParticipantInfo &info);

} // namespace kelvara::platform::media::livekit_mapping
