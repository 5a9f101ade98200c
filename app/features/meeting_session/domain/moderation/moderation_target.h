#pragma once

#include "features/meeting_session/domain/values/in_meeting_values.h"
#include "platform/media/media_room.h"
#include "platform/media/participant.h"

#include <QList>

#include <memory>
#include <optional>

// Whom a moderator's action is about: a participant as one of the meeting's media rooms holds
// it.
namespace kelvara::room {

using MediaRoomPtr = std::shared_ptr<platform::media::MediaRoom>;

// The meeting's rooms, the sub-room (while the user is in one) before the main room.
[[nodiscard]] QList<MediaRoomPtr> meetingRoomsOf(const models::RoomNewState &state);

// A participant inside the room it was taken from; the room's name is the backend's room id.
struct ModerationTarget {
    MediaRoomPtr room;
    QString roomId;
    QString participantId;
};

// The room among `rooms` that holds this very participant object (a user in a sub-room has
// another one in the main room). None when no room holds it or the room has no name yet.
[[nodiscard]] std::optional<ModerationTarget>
moderationTargetOf(const QList<MediaRoomPtr> &rooms,
                   const platform::media::ParticipantPtr &participant);

// The publication a moderator turns off for that source, when it is on: the first microphone
// audio, camera video or screen-share video publication.
[[nodiscard]] platform::media::PublicationPtr
mutablePublicationOf(const platform::media::Participant &participant,
                     platform::media::TrackSource source);

} // namespace kelvara::room
