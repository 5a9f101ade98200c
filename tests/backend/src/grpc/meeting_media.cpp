#include "meeting_media.h"

#include "media/media_server_link.h"
#include "media/room_metadata.h"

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
    caller.answerAfter = [link = gate.state().mediaServer](std::function<void()> answer) {
        link->afterQueuedCalls(std::move(answer));
    };
}

} // namespace kelvara::backend
