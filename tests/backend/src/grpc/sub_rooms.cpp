/*
 * Tracks which sub-room each participant belongs to and mirrors that into their metadata in the
 * main media room. A participant is kept in at most one sub-room: placeInSubRoom clears the
 * others, and subRoomOf can therefore stop at its first match. State changes come first and
 * metadata follows, since the keys are worked out from the room as it then stands.
 */
#include "sub_rooms.h"

#include "media/media_server_link.h"
#include "media/participant_metadata.h"

namespace kelvara::backend {
namespace {

void sendSubRoomKeys(const BackendRoom &room, const std::string &participantId,
                     MediaServerLink *media)
{
    if (media)
        media->editParticipantMetadata(room.settings.roomid(), participantId,
                                       subRoomKeys(room, participantId));
}

} // namespace

BackendSubRoom *findSubRoom(BackendRoom &room, const std::string &subRoomId)
{
    for (auto &candidate : room.subRooms)
        if (candidate.id == subRoomId)
            return &candidate;
    return nullptr;
}

BackendSubRoom *subRoomOf(BackendRoom &room, const std::string &participantId)
{
    for (auto &candidate : room.subRooms)
        if (candidate.participants.contains(participantId))
            return &candidate;
    return nullptr;
}

// Being placed is not enough: the sub-room must have a media room and the participant must be
// Inside. The at() lookup cannot fail, because subRoomOf has just found that id there.
BackendSubRoom *mediaSubRoomOf(BackendRoom &room, const std::string &participantId)
{
    BackendSubRoom *subRoom = subRoomOf(room, participantId);
    return subRoom && subRoom->hasMediaRoom &&
                   subRoom->participants.at(participantId) == SubRoomPlace::Inside
               ? subRoom
               : nullptr;
}

void placeInSubRoom(BackendRoom &room, BackendSubRoom &subRoom, const std::string &participantId,
                    SubRoomPlace place, MediaServerLink *media)
{
    // The target is left out of the clearing; the assignment below adds the participant or
    // overwrites the place they had in it.
    for (auto &candidate : room.subRooms)
        if (&candidate != &subRoom)
            candidate.participants.erase(participantId);
    subRoom.participants[participantId] = place;
    sendSubRoomKeys(room, participantId, media);
}

std::optional<SubRoomPlace> takeOutOfSubRoom(BackendRoom &room, const std::string &participantId,
                                             MediaServerLink *media)
{
    BackendSubRoom *subRoom = subRoomOf(room, participantId);
    if (!subRoom)
        return std::nullopt;
    // Read before the erase, which destroys the value that the caller is to get back.
    const auto place = subRoom->participants[participantId];
    subRoom->participants.erase(participantId);
    sendSubRoomKeys(room, participantId, media);
    return place;
}

void resendSubRoomKeys(const BackendRoom &room, MediaServerLink *media)
{
    // Reaches only people listed in a sub-room; participants who are in none are sent nothing.
    for (const auto &subRoom : room.subRooms)
        for (const auto &[participantId, place] : subRoom.participants)
            sendSubRoomKeys(room, participantId, media);
}

} // namespace kelvara::backend
