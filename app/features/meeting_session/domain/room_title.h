#pragma once

#include "base/language.h"
#include "features/meeting_session/domain/values/in_meeting_values.h"

#include <QString>

namespace kelvara::room {

// The title of the room the user is in: a session room without a title of its own is "Room N"
// by its place in the list (0 when it is not listed); else the metadata's title; else the media
// room's name.
[[nodiscard]] QString roomDisplayTitle(const models::RoomNewState &state, Language language);

// How many are in the room the user is in: before session rooms start the whole meeting with
// the user; once they run, the main hall's participants without a session room, or the user's
// session room's. Waiting participants are not counted.
[[nodiscard]] qsizetype roomParticipantCount(const models::RoomNewState &state);

} // namespace kelvara::room
