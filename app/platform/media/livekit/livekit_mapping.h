#pragma once

// Internal to the signalling room: protobuf types never leave this folder.
#include "platform/media/participant_info.h"

#include <livekit/livekit_signal.pb.h>

#include <algorithm>

namespace kelvara::platform::media::livekit_mapping {

ParticipantInfo participantFrom(const livekit::ParticipantInfo &info);
TrackInfo trackFrom(const livekit::TrackInfo &info);
DisconnectReason reasonFrom(livekit::DisconnectReason reason);
ConnectionQuality qualityFrom(livekit::ConnectionQuality quality);
livekit::TrackSource sourceTo(TrackSource source);
// A participant the server reports as gone.
bool hasLeft(const livekit::ParticipantInfo &info);

// Rooms keep one entry per sid: one listed twice counts once, with its last picture.
template <class Info> void putBySid(QList<Info> &entries, Info entry)
{
    const auto same = std::ranges::find(entries, entry.sid, &Info::sid);
    if (same == entries.end())
        entries.append(std::move(entry));
    else
        *same = std::move(entry);
}

} // namespace kelvara::platform::media::livekit_mapping
