#pragma once

#include "platform/media/livekit/livekit_media_room.h"

#include <QString>

#include <map>

namespace kelvara::platform::media {

// What the room keeps of one session between the server's messages, shared by its parts.
struct LiveKitMediaRoom::Pending {
    // The server's offers name the track behind each media section.
    std::map<QString, QString> trackByMid;
    // The sending branch of each local track, by track sid.
    std::map<QString, QString> branchByTrack;
    bool offering = false;
    bool offerAgain = false;
    // Publish requests by client id, until the server names the track.
    std::map<QString, TrackInfo> answeredTracks;
    int nextCid = 0;
};

} // namespace kelvara::platform::media
