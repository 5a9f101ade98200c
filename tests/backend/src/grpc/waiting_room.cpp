/*
 * Decides who waits before a meeting and carries out the moderator's answer. Both answers drop the
 * join request, but only admit records the participant in room.admitted, which mustWait consults,
 * so someone turned away would have to wait again.
 */
#include "waiting_room.h"

#include "room_rules.h"

#include "media/media_server_link.h"

#include <nlohmann/json.hpp>

namespace kelvara::backend {
namespace {

void tell(const BackendRoom &room, const std::string &participantId, MediaServerLink *media,
          const char *topic)
{
    if (!media)
        return;
    const auto &roomId = room.settings.roomid();
    const nlohmann::ordered_json payload = {{"roomId", roomId}, {"participantId", participantId}};
    media->sendServerData(roomId, {participantId}, topic, payload.dump());
}

} // namespace

// Admission is looked up by user id while admit stores a participant id, so the two must be equal
// for an admission to count.
bool mustWait(const BackendRoom &room, const BackendUser &user)
{
    return room.settings.haswaitingroom() && !isModerator(room, user) &&
           !room.admitted.contains(user.id);
}

void admit(BackendRoom &room, const std::string &participantId, MediaServerLink *media)
{
    room.joinRequests.erase(participantId);
    room.admitted.insert(participantId);
    if (media)
        media->editParticipantMetadata(room.settings.roomid(), participantId, {{"waiting", false}});
    // Sent after the metadata edit is issued, and skipped by tell when media is null.
    tell(room, participantId, media, joinRequestApprovedTopic);
}

void turnAway(BackendRoom &room, const std::string &participantId, MediaServerLink *media)
{
    room.joinRequests.erase(participantId);
    tell(room, participantId, media, joinRequestRejectedTopic);
}

} // namespace kelvara::backend
