/*
 * Links the service handlers to the optional media server: pushes room metadata, holds answers
 * behind queued calls and issues tokens. Without a server the push does nothing; callers check for
 * one before using the other two.
 */
#include "meeting_media.h"

#include "media/media_server_link.h"
#include "media/room_metadata.h"

#include <utility>

namespace kelvara::backend {

MediaServerLink *mediaServer(CallGate &gate)
{
    return gate.state().mediaServer.get();
}

void sendRoomMetadata(CallGate &gate, const BackendRoom &room)
{
    auto *server = mediaServer(gate);
    if (!server)
        return;
    if (room.mediaSession)
        server->setRoomMetadata(room.settings.roomid(), roomMetadata(room).dump());
    for (const auto &subRoom : room.subRooms)
        if (subRoom.hasMediaRoom)
            server->setRoomMetadata(subRoom.id, subRoomMetadata(room, subRoom).dump());
}

void answerAfterMediaServer(CallGate &gate, Caller &caller)
{
    // The lambda keeps its own copy of the pointer, as it can run after this function has
    // returned.
    caller.answerAfter = [link = gate.state().mediaServer](std::function<void()> answer) {
        link->afterQueuedCalls(std::move(answer));
    };
}

std::string issueMediaToken(CallGate &gate, MediaGrant grant)
{
    // Reading the wish clears it, so one wish spoils one token; for OtherRoom, "r1" becomes
    // "r1-elsewhere".
    switch (std::exchange(gate.state().spoilNextMediaToken, std::nullopt)
                .value_or(SpoiledMediaToken::None)) {
    case SpoiledMediaToken::None:
        break;
    case SpoiledMediaToken::Expired:
        grant.lifetime = -std::chrono::minutes(1);
        break;
    case SpoiledMediaToken::OtherRoom:
        grant.room += "-elsewhere";
        break;
    case SpoiledMediaToken::Empty:
        return {};
    }
    return mediaServer(gate)->issueToken(grant);
}

} // namespace kelvara::backend
